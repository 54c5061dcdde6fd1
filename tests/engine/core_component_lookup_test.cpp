/*
 * Checks that component lookups on an object, its children and its parents give the same answers
 * however the components were made. The fixture registers the test classes by name, LookupAdd
 * makes a component in one of three ways, and the parameterised test runs the same lookups for
 * each way. A second test asks the registered types whether their class overrides a contact hook.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/data/Reflect.h"
#include "support/TestWorld.h"

namespace {

using engine::Collider2D;
using engine::Component;
using engine::GameObject;

// Final leaves are told by their exact class, the others by dynamic_cast: both must find the same.
class LookupBase : public Component {};
// Derives from LookupBase so that a lookup by the base class has something to find.
class LookupLeaf final : public LookupBase {};
class LookupOther final : public Component {};
class LookupOpen : public Component {};  // not final: looked up by dynamic_cast
class LookupHearsEnter final : public Component {
  public:
    void OnTriggerEnter2D(Collider2D&) override {}
};
class LookupHearsExit : public Component {
  public:
    void OnTriggerExit2D(Collider2D&) override {}
};
// Declares no hook of its own; what it inherits must still count as hearing contacts.
class LookupHearsByBase final : public LookupHearsExit {};

class ComponentLookupTest : public ::testing::Test {
  protected:
    // The names given here are the ones LookupAdd and the table of contact types look up, so a new
    // test class must be added in both places.
    ComponentLookupTest() {
        t.types.Component<LookupLeaf>("LookupLeaf");
        t.types.Component<LookupOther>("LookupOther");
        t.types.Component<LookupOpen>("LookupOpen");
        t.types.Component<LookupHearsEnter>("LookupHearsEnter");
        t.types.Component<LookupHearsExit>("LookupHearsExit");
        t.types.Component<LookupHearsByBase>("LookupHearsByBase");
    }
    testing_support::TestWorld t;
};

// How each component was made: by class (AddComponent<T>), by the registry (as content makes
// them), or elsewhere and handed in (no class tag).
enum class MadeBy { Class, Registry, HandedIn };

struct LookupCase {
    const char* name;
    MadeBy madeBy;
};

class ComponentLookupByMaker : public ComponentLookupTest,
                               public ::testing::WithParamInterface<LookupCase> {};

// T and typeName must stand for the same class, and the name must be registered: the registry
// creates the component from the name alone, and the cast to T is not checked at run time.
template <class T>
T* LookupAdd(GameObject& object, const engine::TypeRegistry& types, MadeBy madeBy,
             const char* typeName) {
    switch (madeBy) {
        case MadeBy::Class:
            return object.AddComponent<T>();
        case MadeBy::Registry: {
            const engine::TypeInfo* type = types.Find(typeName);
            return static_cast<T*>(object.AddComponent(type->CreateComponent(), type));
        }
        case MadeBy::HandedIn:
            // The null type leaves the component without a class tag, so lookups have to recognise
            // it in another way.
            return static_cast<T*>(object.AddComponent(std::make_shared<T>(), nullptr));
    }
    return nullptr;
}

TEST_P(ComponentLookupByMaker, FindsEachClassWhereverItSits) {
    const MadeBy madeBy = GetParam().madeBy;
    GameObject& root = t.world().CreateObject("root");
    GameObject& child = t.world().CreateObject("child", &root.transform());
    // The root holds other and open, the child holds leaf and second, in that order. The
    // expectations below rest on this layout.
    auto* other = LookupAdd<LookupOther>(root, t.types, madeBy, "LookupOther");
    auto* open = LookupAdd<LookupOpen>(root, t.types, madeBy, "LookupOpen");
    auto* leaf = LookupAdd<LookupLeaf>(child, t.types, madeBy, "LookupLeaf");
    auto* second = LookupAdd<LookupLeaf>(child, t.types, madeBy, "LookupLeaf");

    EXPECT_EQ(root.GetComponent<LookupOther>(), other);
    EXPECT_EQ(root.GetComponent<LookupOpen>(), open);
    // GetComponent looks at the object alone; the leaves sit on the child, where the next lookup
    // finds them.
    EXPECT_EQ(root.GetComponent<LookupLeaf>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<LookupLeaf>(), leaf);
    // A const class must find the same component as the plain one.
    EXPECT_EQ(child.GetComponent<const LookupLeaf>(), leaf);
    EXPECT_EQ(child.GetComponent<LookupBase>(), leaf) << "a base finds the leaf";
    EXPECT_EQ(child.GetComponent<LookupOther>(), nullptr);
    EXPECT_EQ(root.GetComponentsInChildren<LookupLeaf>(), (std::vector<LookupLeaf*>{leaf, second}));
    // The child has no LookupOther, so the search has to climb to the root.
    EXPECT_EQ(child.GetComponentInParent<LookupOther>(), other);

    // One being destroyed is not found any more, from the Destroy call on.
    t.world().Destroy(*leaf);
    // No frame has run since Destroy, yet the lookup must already pass over leaf and give second.
    EXPECT_EQ(child.GetComponent<LookupLeaf>(), second);
    t.Step();
    // Repeated after a frame, when the destruction has been carried out.
    EXPECT_EQ(root.GetComponentsInChildren<LookupLeaf>(), (std::vector<LookupLeaf*>{second}));
}

INSTANTIATE_TEST_SUITE_P(Makers, ComponentLookupByMaker,
                         ::testing::Values(LookupCase{"ByClass", MadeBy::Class},
                                           LookupCase{"ByRegistry", MadeBy::Registry},
                                           LookupCase{"HandedIn", MadeBy::HandedIn}),
                         [](const auto& info) { return std::string(info.param.name); });

// The physics calls only the components that override a contact hook (the others' hooks are
// Component's empty ones).
TEST_F(ComponentLookupTest, TypesKnowWhetherTheyHearContacts) {
    struct Row {
        const char* type;
        bool hears;
    };
    // One row for each class the fixture registers; those without a hook must answer false.
    const Row rows[] = {
        {"LookupLeaf", false},      {"LookupOther", false},    {"LookupOpen", false},
        {"LookupHearsEnter", true}, {"LookupHearsExit", true}, {"LookupHearsByBase", true},
    };
    for (const Row& row : rows) {
        const engine::TypeInfo* type = t.types.Find(row.type);
        // Ends the test on an unregistered name, since the next line uses the pointer.
        ASSERT_NE(type, nullptr) << row.type;
        EXPECT_EQ(type->hearsContacts(), row.hears) << row.type;
    }
}

}  // namespace
