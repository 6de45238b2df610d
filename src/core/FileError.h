#pragma once

#include <stdexcept>
#include <string>

// Any failure to open, read, write or lock a data file. The action's catch-all turns it into
// the message its screen shows.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
