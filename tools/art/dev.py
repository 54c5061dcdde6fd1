"""Plain shapes for engine tests and the showcase scene (exact colours, no outline, no gradient)."""


def _svg(w, h, body):
    return '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">%s</svg>\n' % (w, h, w, h, body)


def build(write):
    for name, col in (("red_square", "#ff0000"), ("green_square", "#00ff00"), ("blue_square", "#0000ff")):
        write("dev/%s.svg" % name, _svg(64, 64, '<rect x="0" y="0" width="64" height="64" fill="%s"/>' % col))
    write("dev/white_circle.svg", _svg(64, 64, '<circle cx="32" cy="32" r="32" fill="#ffffff"/>'))
    # A full disc with a pointer mark at 12 o'clock, for radial-fill tests.
    write("dev/radial_dial.svg", _svg(128, 128, '<circle cx="64" cy="64" r="62" fill="#6ecbff" stroke="#2f6f9a" stroke-width="4"/>'
                                      '<circle cx="64" cy="64" r="6" fill="#2f6f9a"/>'
                                      '<path d="M60 4 L68 4 L64 18 Z" fill="#ffffff"/>'))


def rig_table():
    return {}
