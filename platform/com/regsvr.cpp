// Registers an in-process server as an installer would: loads the library and runs
// its DllRegisterServer, or with "/u" its DllUnregisterServer.
//   vorn_regsvr [/u] <library>

#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/com/com.h"

int main(int argc, char** argv) {
  // Two arguments are accepted only when the first is "/u"; any other count or first word ends in
  // the usage text and exit status 2, while later failures give 1.
  bool unregister = argc == 3 && std::strcmp(argv[1], "/u") == 0;
  if (argc != 2 && !unregister) {
    std::fprintf(stderr, "usage: %s [/u] <library>\n", argv[0]);
    return 2;
  }
  const char* library = argv[argc - 1];
  std::error_code error;
  // Given a name without a slash, dlopen searches the library directories; the absolute path makes
  // a bare file name mean the one in the current directory.
  auto path = std::filesystem::absolute(library, error);
  void* handle = error ? nullptr : dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    std::fprintf(stderr, "%s: cannot load %s: %s\n", argv[0], library, dlerror());
    return 1;
  }
  const char* entry = unregister ? "DllUnregisterServer" : "DllRegisterServer";
  auto function = reinterpret_cast<DllRegisterServerFunction>(dlsym(handle, entry));
  if (!function) {
    std::fprintf(stderr, "%s: %s has no %s\n", argv[0], library, entry);
    return 1;
  }
  HRESULT result = function();
  // Only negative codes fail, so a result such as S_FALSE still ends in exit status 0.
  if (FAILED(result)) {
    std::fprintf(stderr, "%s: %s of %s failed: 0x%08X\n", argv[0], entry, library,
                 static_cast<unsigned>(result));
    return 1;
  }
  return 0;
}
