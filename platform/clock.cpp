#include "platform/clock.h"

#include "platform/backend/backend.h"

namespace platform {

Date today() { return backend().today(); }

} // namespace platform
