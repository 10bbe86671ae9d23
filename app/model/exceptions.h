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

class EIntOverflow : public Exception {
 public:
  EIntOverflow() : Exception("Integer overflow") {}
};

}  // namespace vorn
