// Test peer: serves a service and, once a client's conversation is confirmed, returns from
// main without DdeUninitialize, as a program that forgets to may. Its exit status tells
// whether the process ended cleanly.

#include <QCoreApplication>
#include <QString>
#include <filesystem>
#include <iostream>

#include "platform/dde/ddeml.h"
#include "platform/dde/service_folder.h"

namespace {

HDDEDATA serverCallback(UINT type, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) {
  if (type == XTYP_CONNECT) return reinterpret_cast<HDDEDATA>(1);
  if (type == XTYP_CONNECT_CONFIRM) QCoreApplication::quit();
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  if (argc != 3) return 2;
  dde::overrideServiceFolder(std::filesystem::path(argv[1]));
  DWORD instance = 0;
  DdeInitialize(&instance, serverCallback, APPCLASS_STANDARD, 0);
  HSZ service = DdeCreateStringHandle(instance, argv[2], CP_WINANSI);
  if (!DdeNameService(instance, service, nullptr, DNS_REGISTER)) return 1;
  std::cout << "serving" << std::endl;
  return application.exec();
}
