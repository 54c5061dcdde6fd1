/*
 * Turns a figure's JSON document into a FigureData, replacing names by indexes and rejecting bad
 * references as it goes. Loading starts from a path, reads the document through the assets, then
 * walks it with a reader that fills one FigureData in place. Bones are read first, then slots,
 * then animations, since each stage looks names up in what the earlier ones stored. Errors go
 * through the load context, which is moved into a member before its value is checked so that a
 * failure is tied to that place.
 */
#include "engine/anim/detail/FigureLoader.h"

#include "engine/anim/detail/DocumentReader.h"
#include "engine/data/Assets.h"
#include "engine/data/JsonDocument.h"
#include "engine/data/LoadContext.h"

namespace engine {

namespace {

// Holds no state of its own beyond a reference to the figure being filled, so the figure and the
// context must both outlive the reader. It is meant for one Read on an empty figure: the duplicate
// checks search whatever the figure already contains.
class FigureReader : DocumentReader {
  public:
    FigureReader(LoadContext& context, FigureData& out) : DocumentReader(context), out_(out) {}

    // The sequence is fixed here and does not depend on the order of members in the file: a
    // document that lists "animations" before "bones" still has its bones read first. Slots and
    // animations may be left out.
    void Read() {
        ExpectObject({"bones", "slots", "animations"});
        Require("bones");
        ctx().InMember("bones", [&] { ReadArray([&] { ReadBone(); }); });
        // Require only asks for the member, so an empty array gets this far and is turned down
        // here.
        if (out_.bones.empty()) {
            FailAt("bones", "a figure needs at least one bone");
        }
        if (Has("slots")) {
            ctx().InMember("slots", [&] { ReadArray([&] { ReadSlot(); }); });
        }
        if (Has("animations")) {
            ctx().InMember("animations", [&] {
                ReadEntries([&](const std::string& name) { ReadAnimation(name); });
            });
        }
    }

  private:
    // A bone is appended only once it is fully read, so the parent lookup sees just the bones
    // before it. That makes every parent index smaller than the bone's own, and a bone naming
    // itself or a later one as parent is an unknown bone. With "hip" at 0 and "leg" at 1, a parent
    // of "hip" gives leg the index 0; without a parent the index stays -1, a root.
    void ReadBone() {
        ExpectObject({"name", "parent", "x", "y", "rotation", "scaleX", "scaleY", "length"});
        BoneData bone;
        bone.name = RequiredName();
        if (out_.FindBone(bone.name) >= 0) {
            FailAt("name", "a second bone \"" + bone.name + "\"");
        }
        if (HasValue("parent")) {
            ctx().InMember("parent", [&] {
                std::string parent;
                LoadValue(parent, ctx());
                bone.parent = out_.FindBone(parent);
                if (bone.parent < 0) {
                    ctx().Fail("unknown bone \"" + parent +
                               "\" (a parent is listed before its children)");
                }
            });
        }
        Optional("x", bone.x);
        Optional("y", bone.y);
        Optional("rotation", bone.rotation);
        Optional("scaleX", bone.scaleX);
        Optional("scaleY", bone.scaleY);
        Optional("length", bone.length);
        out_.bones.push_back(std::move(bone));
    }

    int ReadBoneName(const char* key) {
        int index = -1;
        ctx().InMember(key, [&] {
            std::string name;
            LoadValue(name, ctx());
            index = out_.FindBone(name);
            if (index < 0) {
                ctx().Fail("unknown bone \"" + name + "\"");
            }
        });
        return index;
    }

    void ReadSlot() {
        ExpectObject({"name", "bone", "attachment", "color", "attachments"});
        SlotData slot;
        slot.name = RequiredName();
        if (out_.FindSlot(slot.name) >= 0) {
            FailAt("name", "a second slot \"" + slot.name + "\"");
        }
        Require("bone");
        slot.bone = ReadBoneName("bone");
        Optional("color", slot.color);
        // The attachments are read before the slot's default "attachment", because the default is
        // checked against this list.
        if (Has("attachments")) {
            ctx().InMember("attachments", [&] {
                ReadEntries([&](const std::string& name) {
                    slot.attachments.push_back(ReadAttachment(name));
                });
            });
        }
        if (HasValue("attachment")) {
            ctx().InMember("attachment", [&] {
                LoadValue(slot.attachment, ctx());
                // An empty name is accepted and means that the setup pose shows nothing in this
                // slot.
                if (!slot.attachment.empty() && slot.FindAttachment(slot.attachment) == nullptr) {
                    ctx().Fail("slot \"" + slot.name + "\" has no attachment \"" + slot.attachment +
                               "\"");
                }
            });
        }
        out_.slots.push_back(std::move(slot));
    }

    AttachmentData ReadAttachment(const std::string& name) {
        ExpectObject({"picture", "x", "y", "rotation", "width", "height", "pivot"});
        // The empty name is reserved for "show nothing" in slots and keys, so no attachment may
        // take it.
        if (name.empty()) {
            ctx().Fail("an attachment name must not be empty");
        }
        AttachmentData a;
        a.name = name;
        Required("picture", a.picture);
        // Checked at load time so that a missing picture is reported at the attachment that names
        // it.
        if (!ctx().assets().Exists(a.picture)) {
            FailAt("picture", ctx().assets().WhyMissing(a.picture));
        }
        Optional("x", a.x);
        Optional("y", a.y);
        Optional("rotation", a.rotation);
        Required("width", a.width);
        Required("height", a.height);
        if (a.width <= 0.0f) {
            FailAt("width", "must be greater than 0");
        }
        if (a.height <= 0.0f) {
            FailAt("height", "must be greater than 0");
        }
        Optional("pivot", a.pivot);
        return a;
    }

    void ReadAnimation(const std::string& name) {
        ExpectObject({"duration", "bones", "slots"});
        if (out_.FindAnimation(name) != nullptr) {
            ctx().Fail("a second animation \"" + name + "\"");
        }
        AnimationData animation;
        animation.name = name;
        // Read before the timelines, since each key time is checked against it. A duration of 0 is
        // allowed and then leaves 0 as the only valid key time.
        Required("duration", animation.duration);
        if (animation.duration < 0.0f) {
            FailAt("duration", "a duration cannot be negative");
        }
        if (Has("bones")) {
            ctx().InMember("bones", [&] {
                ReadEntries([&](const std::string& bone) {
                    animation.bones.push_back(ReadBoneTimeline(bone, animation.duration));
                });
            });
        }
        if (Has("slots")) {
            ctx().InMember("slots", [&] {
                ReadEntries([&](const std::string& slot) {
                    animation.slots.push_back(ReadSlotTimeline(slot, animation.duration));
                });
            });
        }
        out_.animations.push_back(std::move(animation));
    }

    BoneTimeline ReadBoneTimeline(const std::string& boneName, float duration) {
        BoneTimeline timeline;
        timeline.bone = out_.FindBone(boneName);
        if (timeline.bone < 0) {
            ctx().Fail("unknown bone \"" + boneName + "\"");
        }
        ExpectObject({"rotate", "translate", "scale"});
        // One loop handles the three timelines. The default is the value that changes nothing: 0
        // for the added rotation and translation, 1 for the multiplied scale.
        const struct {
            const char* key;
            std::vector<ValueKey>* keys;
            float defaultValue;
        } kinds[] = {{"rotate", &timeline.rotate, 0.0f},
                     {"translate", &timeline.translate, 0.0f},
                     {"scale", &timeline.scale, 1.0f}};
        for (const auto& kind : kinds) {
            if (!Has(kind.key)) {
                continue;
            }
            ctx().InMember(kind.key, [&] {
                const bool rotate = kind.keys == &timeline.rotate;
                ReadArray([&] {
                    if (rotate) {
                        ExpectObject({"time", "angle", "curve"});
                    } else {
                        ExpectObject({"time", "x", "y", "curve"});
                    }
                    ValueKey key;
                    key.time =
                        ReadKeyTime(duration, kind.keys->empty() ? -1.0f : kind.keys->back().time);
                    // A member left out keeps the neutral value, not that of the previous key: a
                    // scale key with only x = 2 gets y = 1. Rotation keys put their angle in x and
                    // leave y at 0.
                    key.x = key.y = kind.defaultValue;
                    if (rotate) {
                        Required("angle", key.x);
                    } else {
                        Optional("x", key.x);
                        Optional("y", key.y);
                    }
                    key.curve = ReadCurve();
                    kind.keys->push_back(key);
                });
            });
        }
        return timeline;
    }

    SlotTimeline ReadSlotTimeline(const std::string& slotName, float duration) {
        SlotTimeline timeline;
        timeline.slot = out_.FindSlot(slotName);
        if (timeline.slot < 0) {
            ctx().Fail("unknown slot \"" + slotName + "\"");
        }
        // Indexes with the result of the lookup above without a further check, so it relies on a
        // failed lookup not getting here. The reference stays good because slots are no longer
        // added once animations are read.
        const SlotData& slot = out_.slots[timeline.slot];
        ExpectObject({"attachment"});
        if (!Has("attachment")) {
            return timeline;
        }
        ctx().InMember("attachment", [&] {
            ReadArray([&] {
                ExpectObject({"time", "name"});
                AttachmentKey key;
                key.time = ReadKeyTime(duration,
                                       timeline.keys.empty() ? -1.0f : timeline.keys.back().time);
                Require("name");
                // The member has to be there, but it may carry no value; the key then keeps an
                // empty attachment and the slot shows nothing from that time on.
                if (HasValue("name")) {
                    ctx().InMember("name", [&] {
                        LoadValue(key.attachment, ctx());
                        if (!key.attachment.empty() &&
                            slot.FindAttachment(key.attachment) == nullptr) {
                            ctx().Fail("slot \"" + slot.name + "\" has no attachment \"" +
                                       key.attachment + "\"");
                        }
                    });
                }
                timeline.keys.push_back(std::move(key));
            });
        });
        return timeline;
    }

    // Keys lie within the animation, in time order.
    float ReadKeyTime(float duration, float previous) {
        // Callers pass -1 as the previous time for the first key, which no time that passed the
        // range check can be below. Equal times are accepted: with a duration of 2, keys at 0, 0.5
        // and 0.5 pass, while 0.4 after 0.5 or a key at 2.1 fails.
        float time = 0.0f;
        Required("time", time);
        ctx().InMember("time", [&] {
            if (time < 0.0f || time > duration) {
                ctx().Fail("a key time lies within the animation's duration (0 to " +
                           std::to_string(duration) + ")");
            }
            if (time < previous) {
                ctx().Fail("keys are listed in time order");
            }
        });
        return time;
    }

    Curve ReadCurve() {
        // Keys without a curve are linear; a name other than the two known ones is an error
        // instead of falling back to linear.
        if (!Has("curve")) {
            return Curve::Linear;
        }
        Curve curve = Curve::Linear;
        ctx().InMember("curve", [&] {
            std::string name;
            LoadValue(name, ctx());
            if (name == "stepped") {
                curve = Curve::Stepped;
            } else if (name != "linear") {
                ctx().Fail("a curve is \"linear\" or \"stepped\", not \"" + name + "\"");
            }
        });
        return curve;
    }

    FigureData& out_;
};

}  // namespace

FigureData ReadFigure(const JsonDocument& doc, Assets& assets) {
    FigureData figure;
    // The path is the document's own file name, set here because the reader never touches it.
    figure.path = doc.fileName();
    LoadContext ctx(doc, assets.types(), assets);
    FigureReader(ctx, figure).Read();
    return figure;
}

std::shared_ptr<FigureData> LoadFigureFile(Assets& assets, const std::string& path) {
    return std::make_shared<FigureData>(ReadFigure(assets.ReadDocument(path), assets));
}

}  // namespace engine
