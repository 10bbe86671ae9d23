/*
 * Connects the beep and wave-audio hooks of platform/win to the desktop. The player is looked up
 * once, at installation, and kept inside the wave output. Each sound then runs a process of its
 * own, told the raw format by its arguments and fed the samples on standard input. The call blocks
 * until that process ends or is killed, and its result tells whether the player ended cleanly.
 */
#include "platform/ui/desktop_sounds.h"

#include "platform/win/beep.h"
#include "platform/win/wave_audio.h"

#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <optional>
#include <utility>

namespace ui {
namespace {

// How long a player may take beyond the sound's own length before it counts as stuck.
constexpr qint64 kGraceMs = 5000;

// Sample formats of PCM files in each player's spelling.
struct SampleFormat {
  WORD bits;
  const char* pulse;
  const char* alsa;
};
// Eight-bit samples are unsigned and the wider ones signed little-endian. The 24-bit row names the
// packed form of three bytes a sample; ALSA's plain S24_LE would take four.
constexpr SampleFormat kFormats[] = {
    {8, "u8", "U8"}, {16, "s16le", "S16_LE"}, {24, "s24le", "S24_3LE"}, {32, "s32le", "S32_LE"}};

enum class PlayerKind { Pulse, Alsa };

struct Player {
  QString program;
  PlayerKind kind;
};

std::optional<Player> findPlayer() {
  for (const auto& [name, kind] :
       {std::pair{"paplay", PlayerKind::Pulse}, std::pair{"aplay", PlayerKind::Alsa}})
    if (QString program = QStandardPaths::findExecutable(QString::fromLatin1(name));
        !program.isEmpty())
      return Player{program, kind};
  return std::nullopt;
}

QStringList rawArguments(PlayerKind kind, const SampleFormat& format, const win::WaveSound& sound) {
  const QString rate = QString::number(sound.samplesPerSecond);
  const QString channels = QString::number(sound.channels);
  if (kind == PlayerKind::Pulse)
    return {QStringLiteral("--raw"), QStringLiteral("--format=") + QLatin1String(format.pulse),
            QStringLiteral("--rate=") + rate, QStringLiteral("--channels=") + channels};
  return {QStringLiteral("-q"),
          QStringLiteral("-t"),
          QStringLiteral("raw"),
          QStringLiteral("-f"),
          QLatin1String(format.alsa),
          QStringLiteral("-r"),
          rate,
          QStringLiteral("-c"),
          channels};
}

qint64 lengthMs(const win::WaveSound& sound) {
  // Bits round up to whole bytes. Stereo at 16 bits and 44100 Hz makes 2 * 2 * 44100 = 176400
  // bytes a second, so 88200 bytes last 500 ms.
  const qint64 bytesPerSecond =
      qint64(sound.channels) * ((sound.bitsPerSample + 7) / 8) * sound.samplesPerSecond;
  return qint64(sound.samples.size()) * 1000 / bytesPerSecond;
}

bool play(const Player& player, const win::WaveSound& sound) {
  const auto* format =
      std::find_if(std::begin(kFormats), std::end(kFormats),
                   [&](const SampleFormat& f) { return f.bits == sound.bitsPerSample; });
  // A depth outside the table fails here, before a process starts.
  if (format == std::end(kFormats)) return false;
  QProcess process;
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  process.start(player.program, rawArguments(player.kind, *format, sound));
  if (!process.waitForStarted()) return false;
  process.write(reinterpret_cast<const char*>(sound.samples.data()), qint64(sound.samples.size()));
  // The player reads until its input ends, so without this it would wait for more samples until
  // the timeout.
  process.closeWriteChannel();
  // A sound of 500 ms gets 5500 ms. The cap keeps a very long one within the int that Qt takes.
  if (!process.waitForFinished(int(std::min<qint64>(lengthMs(sound) + kGraceMs, INT32_MAX)))) {
    process.kill();
    // Waits for the killed process to be gone before the QProcess is destroyed.
    process.waitForFinished();
    return false;
  }
  return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

}  // namespace

void installDesktopSounds(std::function<void()> bell) {
  win::setBeepSound([bell = std::move(bell)](UINT) { bell(); });
  std::optional<Player> player = findPlayer();
  win::setWaveOutput(player ? win::WaveOutput([player = *player](const win::WaveSound& sound) {
    return play(player, sound);
  })
                            : win::WaveOutput());
}

}  // namespace ui
