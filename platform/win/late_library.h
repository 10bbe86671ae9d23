#pragma once
// A shared library opened the first time one of its functions is asked for, as
// LoadLibrary and GetProcAddress would be used: a program start then loads neither it nor
// the libraries it needs in turn. It stays open until the process ends.

#include <dlfcn.h>

#include <mutex>

namespace win {

class LateLibrary {
 public:
  explicit LateLibrary(const char* soname) : soname_(soname) {}
  LateLibrary(const LateLibrary&) = delete;
  LateLibrary& operator=(const LateLibrary&) = delete;

  // The function of that name with the type its header declares, asked for as
  // `function<decltype(name)>("name")`; null when the library or the function is missing.
  template <class Function>
  Function* function(const char* name) {
    std::call_once(opened_, [this] { handle_ = dlopen(soname_, RTLD_NOW | RTLD_LOCAL); });
    return handle_ ? reinterpret_cast<Function*>(dlsym(handle_, name)) : nullptr;
  }

 private:
  const char* soname_;
  std::once_flag opened_;
  void* handle_ = nullptr;
};

}  // namespace win
