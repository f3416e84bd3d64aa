#include "platform/system.h"

#include "platform/backend/backend.h"

namespace platform {

std::optional<int> start(int argc, char** argv) { return backend().start(argc, argv); }

} // namespace platform
