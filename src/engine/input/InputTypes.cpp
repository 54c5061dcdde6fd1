/*
 * Registers the input record and components with the type registry, giving each field a name and a
 * member pointer.
 */
#include "engine/input/InputTypes.h"

#include "engine/data/Reflect.h"
#include "engine/input/Button.h"
#include "engine/input/ButtonBinding.h"
#include "engine/input/UIRaycast.h"

namespace engine {

void RegisterInputTypes(TypeRegistry& types) {
    // The names are separate strings, so renaming a C++ member leaves the registered name as it
    // was.
    types.Record<ButtonBinding>("ButtonBinding")
        .Field("target", &ButtonBinding::target)
        .Field("component", &ButtonBinding::component)
        .Field("method", &ButtonBinding::method)
        .Field("argument", &ButtonBinding::argument)
        .AfterLoad(CheckButtonBinding);
    types.Component<Button>("Button")
        .Field("interactable", &Button::interactable)
        .Field("onClick", &Button::onClick);
    types.Component<UIRaycast>("UIRaycast").Field("raycastTarget", &UIRaycast::raycastTarget);
}

}  // namespace engine
