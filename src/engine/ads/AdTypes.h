#pragma once

namespace engine {

class TypeRegistry;

// The components of ad creatives.
void RegisterAdTypes(TypeRegistry& types);

}  // namespace engine
