// Test peer: connects to a service socket, writes the given bytes (hex) and reports
// whether the service dropped it ("dropped") or kept it ("kept") within two seconds.

#include <QCoreApplication>
#include <QLocalSocket>
#include <iostream>

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  if (argc != 3) return 2;
  QLocalSocket socket;
  socket.connectToServer(QString::fromLocal8Bit(argv[1]));
  if (!socket.waitForConnected(2000)) {
    std::cout << "no connection" << std::endl;
    return 1;
  }
  socket.write(QByteArray::fromHex(argv[2]));
  socket.waitForBytesWritten(2000);
  while (socket.state() == QLocalSocket::ConnectedState && socket.waitForReadyRead(2000))
    socket.readAll();
  std::cout << (socket.state() == QLocalSocket::ConnectedState ? "kept" : "dropped") << std::endl;
  return 0;
}
