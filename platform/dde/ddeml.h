#pragma once
// The DDE management calls the program and its partners are written against. Services
// listen on local sockets in a folder of the user's runtime directory that only the user
// may enter (service_folder.h); each side drops a peer that runs as another user before
// anything reaches its callback. Formats travel by name, so every process keeps its own
// numbers for them; names compare without regard to case.

#include <cstdint>
#include <string>

#include "platform/win/types.h"

struct HSZ__;
using HSZ = HSZ__*;
struct HCONV__;
using HCONV = HCONV__*;
struct HDDEDATA__;
using HDDEDATA = HDDEDATA__*;
using ULONG_PTR = uintptr_t;
struct CONVCONTEXT;

// Every transaction reaches the instance's callback; its result is a data handle, or a
// number (a Boolean, or DDE_FACK) cast to one.
using PFNCALLBACK = HDDEDATA (*)(UINT type, UINT format, HCONV conversation, HSZ name1, HSZ name2,
                                 HDDEDATA data, ULONG_PTR data1, ULONG_PTR data2);

constexpr UINT CF_TEXT = 1;
constexpr int CP_WINANSI = 1004;
constexpr DWORD APPCLASS_STANDARD = 0;

constexpr UINT XTYP_ERROR = 0x8002;
constexpr UINT XTYP_ADVDATA = 0x4010;
constexpr UINT XTYP_ADVREQ = 0x2022;
constexpr UINT XTYP_ADVSTART = 0x1030;
constexpr UINT XTYP_ADVSTOP = 0x8040;
constexpr UINT XTYP_EXECUTE = 0x4050;
constexpr UINT XTYP_CONNECT = 0x1062;
constexpr UINT XTYP_CONNECT_CONFIRM = 0x8072;
constexpr UINT XTYP_POKE = 0x4090;
constexpr UINT XTYP_REQUEST = 0x20B0;
constexpr UINT XTYP_DISCONNECT = 0x80C2;

constexpr UINT DDE_FACK = 0x8000;
constexpr UINT DNS_REGISTER = 1;
constexpr UINT DNS_UNREGISTER = 2;

constexpr UINT DMLERR_NO_ERROR = 0;
constexpr UINT DMLERR_ADVACKTIMEOUT = 0x4000;
constexpr UINT DMLERR_BUSY = 0x4001;
constexpr UINT DMLERR_DATAACKTIMEOUT = 0x4002;
constexpr UINT DMLERR_DLL_NOT_INITIALIZED = 0x4003;
constexpr UINT DMLERR_DLL_USAGE = 0x4004;
constexpr UINT DMLERR_EXECACKTIMEOUT = 0x4005;
constexpr UINT DMLERR_INVALIDPARAMETER = 0x4006;
constexpr UINT DMLERR_LOW_MEMORY = 0x4007;
constexpr UINT DMLERR_MEMORY_ERROR = 0x4008;
constexpr UINT DMLERR_NOTPROCESSED = 0x4009;
constexpr UINT DMLERR_NO_CONV_ESTABLISHED = 0x400A;
constexpr UINT DMLERR_POKEACKTIMEOUT = 0x400B;
constexpr UINT DMLERR_POSTMSG_FAILED = 0x400C;
constexpr UINT DMLERR_REENTRANCY = 0x400D;
constexpr UINT DMLERR_SERVER_DIED = 0x400E;
constexpr UINT DMLERR_SYS_ERROR = 0x400F;
constexpr UINT DMLERR_UNADVACKTIMEOUT = 0x4010;
constexpr UINT DMLERR_UNFOUND_QUEUE_ID = 0x4011;

UINT DdeInitialize(DWORD* instance, PFNCALLBACK callback, DWORD commands, DWORD reserved);
BOOL DdeUninitialize(DWORD instance);
// The last failure of the instance; reading it leaves it in place.
UINT DdeGetLastError(DWORD instance);

HSZ DdeCreateStringHandle(DWORD instance, LPCSTR text, int codePage);
BOOL DdeFreeStringHandle(DWORD instance, HSZ name);
DWORD DdeQueryString(DWORD instance, HSZ name, char* text, DWORD size, int codePage);
// 0 when equal without regard to case, else -1 or 1.
int DdeCmpStringHandles(HSZ first, HSZ second);

// Nonzero when the service was registered or unregistered.
HDDEDATA DdeNameService(DWORD instance, HSZ service, HSZ reserved, UINT command);

HDDEDATA DdeCreateDataHandle(DWORD instance, const BYTE* source, DWORD size, DWORD offset, HSZ item,
                             UINT format, UINT commands);
BYTE* DdeAccessData(HDDEDATA data, DWORD* size);
BOOL DdeFreeDataHandle(HDDEDATA data);

// Asks the callback for the item's data for every advise loop on topic and item.
BOOL DdePostAdvise(DWORD instance, HSZ topic, HSZ item);

// Takes the first server of the service that accepts the topic.
HCONV DdeConnect(DWORD instance, HSZ service, HSZ topic, CONVCONTEXT* context);
BOOL DdeDisconnect(HCONV conversation);
// Waits at most timeout milliseconds for the server's answer; the result of a poke or
// execute goes to *result.
HDDEDATA DdeClientTransaction(const BYTE* data, DWORD size, HCONV conversation, HSZ item,
                              UINT format, UINT type, DWORD timeout, DWORD* result);

// Formats registered under one name share a number in this process; "CF_TEXT" is CF_TEXT.
UINT RegisterClipboardFormat(LPCSTR name);
// The clipboard is only opened to register a format, which never needs it locked.
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();

namespace dde {

// Sets an instance's last error, as a failure would; for tests of what reads it.
void setLastError(DWORD instance, UINT code);

// The constant's name of an error code ("DMLERR_NO_ERROR" for 0), or nullptr.
const char* errorName(UINT code);

// Why the instance's last service could not be registered, in words for the user;
// empty while none has failed.
std::string lastFailure(DWORD instance);

}  // namespace dde
