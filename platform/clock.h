// The system date.
#pragma once

namespace platform {

struct Date {
    int year = 0;  // four digits
    int month = 0; // 1 to 12
    int day = 0;   // 1 to 31
};

Date today();

} // namespace platform
