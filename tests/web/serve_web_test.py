#!/usr/bin/env python3
"""scripts/serve-web sends the compressed copies that scripts/web-page writes beside the page's
files, chosen by the request's Accept-Encoding, and the plain file to a browser that takes none.

    tests/web/serve_web_test.py [SERVE_WEB]      (ctest: ServeWebSendsCompressedCopies)
"""

import gzip
import http.client
import os
import subprocess
import sys
import tempfile

SERVE_WEB = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(os.path.abspath(__file__)), '..', '..', 'scripts', 'serve-web')

WASM = bytes(range(256)) * 64
BR_MARK = b'brotli copy of the wasm'  # the server sends the copy as it is; no need to encode it


def make_page(folder):
    def write(name, data):
        with open(os.path.join(folder, name), 'wb') as f:
            f.write(data)
    write('index.html', b'<html>' + b'hello ' * 200 + b'</html>')
    write('index.html.gz', gzip.compress(b'<html>' + b'hello ' * 200 + b'</html>'))
    write('hedgerow.wasm', WASM)
    write('hedgerow.wasm.gz', gzip.compress(WASM))
    write('hedgerow.wasm.br', BR_MARK)
    write('icon.png', b'\x89PNG not compressed')


def get(port, path, accept=None, since=None):
    connection = http.client.HTTPConnection('127.0.0.1', port, timeout=10)
    headers = {}
    if accept is not None:
        headers['Accept-Encoding'] = accept
    if since is not None:
        headers['If-Modified-Since'] = since
    connection.request('GET', path, headers=headers)
    response = connection.getresponse()
    body = response.read()
    connection.close()
    return response, body


def main():
    failures = []

    def check(what, ok):
        print(('ok   ' if ok else 'FAIL ') + what)
        if not ok:
            failures.append(what)

    with tempfile.TemporaryDirectory(prefix='hedgerow-serve-web-') as page:
        make_page(page)
        server = subprocess.Popen([sys.executable, SERVE_WEB, '--dir', page, '--port', '0'],
                                  stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        try:
            first = server.stdout.readline()
            port = int(first.split('http://127.0.0.1:')[1].split('/')[0])

            cases = [
                # (path, Accept-Encoding, expected coding, expected body)
                ('/hedgerow.wasm', 'gzip, deflate, br', 'br', BR_MARK),
                ('/hedgerow.wasm', 'gzip, deflate', 'gzip', None),
                ('/hedgerow.wasm', 'br;q=0, gzip', 'gzip', None),
                ('/hedgerow.wasm', None, None, WASM),
                ('/hedgerow.wasm', 'identity', None, WASM),
                ('/', 'gzip', 'gzip', None),
                ('/icon.png', 'gzip, br', None, b'\x89PNG not compressed'),
            ]
            for path, accept, coding, body in cases:
                response, got = get(port, path, accept)
                what = '%s with Accept-Encoding %r' % (path, accept)
                check(what + ': 200', response.status == 200)
                check(what + ': Content-Encoding %r' % coding, response.getheader('Content-Encoding') == coding)
                check(what + ': Content-Length is what was sent', int(response.getheader('Content-Length')) == len(got))
                if coding == 'gzip' and response.getheader('Content-Encoding') == 'gzip':
                    got = gzip.decompress(got)
                    body = WASM if path.endswith('.wasm') else open(os.path.join(page, 'index.html'), 'rb').read()
                check(what + ': the body', got == body)
                has_copies = path != '/icon.png'
                check(what + ': Vary: Accept-Encoding %s' % ('sent' if has_copies else 'not sent'),
                      (response.getheader('Vary') == 'Accept-Encoding') == has_copies)
                check(what + ': the type of the file itself',
                      response.getheader('Content-Type') == ('application/wasm' if path.endswith('.wasm') else
                                                            'image/png' if path.endswith('.png') else
                                                            'text/html; charset=utf-8'))

            response, _ = get(port, '/hedgerow.wasm.br', 'br')
            check('a compressed copy is not served by its own name', response.status == 404)
            response, _ = get(port, '/hedgerow.wasm', 'br')
            response, _ = get(port, '/hedgerow.wasm', 'br', since=response.getheader('Last-Modified'))
            check('an unchanged compressed file costs a 304', response.status == 304)
        finally:
            server.terminate()
            server.wait(timeout=10)
    print('%d failed' % len(failures))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
