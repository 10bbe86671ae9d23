#pragma once
// The program's exceptions, all derived from one base that carries the message.

#include <stdexcept>
#include <string>

namespace vorn {

class Exception : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A point conversion between world and device failed.
class ECoordOutOfRange : public Exception {
 public:
  using Exception::Exception;
};

// The extent of a rotated rectangle could not be computed.
class ERectOutOfRange : public Exception {
 public:
  using Exception::Exception;
};

// A definition of the area code table was given an empty or duplicate name.
class EComponentError : public Exception {
 public:
  using Exception::Exception;
};

// A number outside the range of a fixed table.
class ERangeError : public Exception {
 public:
  ERangeError() : Exception("Range check error") {}
};

class EIntOverflow : public Exception {
 public:
  EIntOverflow() : Exception("Integer overflow") {}
};

}  // namespace vorn
