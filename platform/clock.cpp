/*
 * Takes the date from the active backend, or from the host clock in local time.
 */
#include "platform/clock.h"

#include "platform/backend/backend.h"

#include <ctime>

namespace platform {

Date today() { return backend().today(); }

Date system_date() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

} // namespace platform
