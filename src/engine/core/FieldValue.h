#pragma once
// The whole scene value type, for a component whose field reads its own value (the
// TypeBuilder::field overload with a reader). The registry itself only names the type, so
// the many components with plain fields do not compile the JSON library.
#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
