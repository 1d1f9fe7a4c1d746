#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ui/app/Program.h"
#include "ui/guide/Voice.h"
#include "ui/media/AudioOutput.h"

// What the program plays, heard as a listener hears it: a private sound server with one silent
// output, whose monitor is recorded by the server's own recording tool while the program's audio
// layer plays. Each recorded sound must last as long as the sound it was given and be about as
// loud. The server lives in a temporary folder, so the test needs no desktop session and no
// other sound server, and runs as root.

namespace dravik {
namespace {

constexpr int RecordRate = 22050;  // the rate of our wave files and of the synthesiser
// Spans are compared within these bounds: a sound cut at its end comes out shorter by up to the
// output's buffer (about a quarter of a second), while the server's resampling blurs a soft
// tail by a few windows (a reference player loses up to 0.05 s of the losing sound as well).
constexpr double ShorterToleranceS = 0.05;
constexpr double LongerToleranceS = 0.08;
// A cue played synchronously holds the table for its length and not much more.
constexpr int BlockingToleranceMs = 200;

void Wait(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs a tool to its end; its exit code, or -1 when it did not end in time.
int RunTool(const QString& program, const QStringList& arguments, int timeoutMs = 5000) {
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(program, arguments);
    if (!tool.waitForFinished(timeoutMs)) {
        tool.kill();
        tool.waitForFinished(1000);
        return -1;
    }
    return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
}

void Stop(QProcess& process) {
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();  // by its pid
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(2000);
    }
}

// A sound server of our own with one silent output named "rec", reached through a socket in a
// temporary folder. The process's environment points there, so the program's audio layer and
// the tools below use it and never start or reach another server.
class PrivateSoundServer {
  public:
    PrivateSoundServer() {
        for (const char* tool : {"pulseaudio", "pactl", "parec"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
                failure_ = QStringLiteral(
                               "%1 is not installed (Debian packages pulseaudio and "
                               "pulseaudio-utils)")
                               .arg(QString::fromLatin1(tool));
                return;
            }
        }
        if (!folder_.isValid()) {
            failure_ = QStringLiteral("no temporary folder");
            return;
        }
        const QString runtime = folder_.filePath(QStringLiteral("runtime"));
        const QString pulse = runtime + QStringLiteral("/pulse");
        const QString state = folder_.filePath(QStringLiteral("state"));
        for (const QString& dir : {runtime, pulse, state}) {
            QDir().mkpath(dir);
            QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        // Clients must fail rather than start a server of their own when ours is not there.
        const QString clientConfig = folder_.filePath(QStringLiteral("client.conf"));
        QFile config(clientConfig);
        if (!config.open(QIODevice::WriteOnly) || config.write("autospawn = no\n") < 0) {
            failure_ = QStringLiteral("cannot write the client configuration");
            return;
        }
        config.close();
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        qputenv("PULSE_RUNTIME_PATH", QFile::encodeName(pulse));
        qputenv("PULSE_STATE_PATH", QFile::encodeName(state));
        qputenv("PULSE_SERVER", "unix:" + QFile::encodeName(pulse + QStringLiteral("/native")));
        qputenv("PULSE_CLIENTCONFIG", QFile::encodeName(clientConfig));

        // Should this test die, the server goes with it instead of lingering.
        server_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        server_.setProcessChannelMode(QProcess::MergedChannels);
        server_.setStandardOutputFile(folder_.filePath(QStringLiteral("server.log")));
        server_.start(QStringLiteral("pulseaudio"),
                      {QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                       QStringLiteral("--system=false"), QStringLiteral("-n"), QStringLiteral("-L"),
                       QStringLiteral("module-native-protocol-unix auth-anonymous=1"),
                       QStringLiteral("-L"), QStringLiteral("module-null-sink sink_name=rec")});
        if (!server_.waitForStarted(10000)) {
            failure_ = QStringLiteral("the sound server did not start");
            return;
        }
        QElapsedTimer waited;
        waited.start();
        while (RunTool(QStringLiteral("pactl"), {QStringLiteral("info")}) != 0) {
            if (server_.state() == QProcess::NotRunning || waited.elapsed() > 20000) {
                failure_ = QStringLiteral("the sound server never answered: ") + Log();
                return;
            }
            QThread::msleep(100);
        }
        RunTool(QStringLiteral("pactl"),
                {QStringLiteral("set-default-sink"), QStringLiteral("rec")});
    }

    ~PrivateSoundServer() { Stop(server_); }

    // Empty when the server runs.
    const QString& Failure() const { return failure_; }
    QString FilePath(const QString& name) const { return folder_.filePath(name); }

  private:
    QString Log() const {
        QFile log(folder_.filePath(QStringLiteral("server.log")));
        return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()) : QString();
    }

    QTemporaryDir folder_;
    QProcess server_;
    QString failure_;
};

// Records the silent output's monitor as mono 16-bit samples at RecordRate.
class Recording {
  public:
    explicit Recording(QString file) : file_(std::move(file)) {
        recorder_.setStandardOutputFile(file_);
        recorder_.start(
            QStringLiteral("parec"),
            {QStringLiteral("-d"), QStringLiteral("rec.monitor"),
             // without a latency the recorder may hand over nothing at all
             QStringLiteral("--latency-msec=50"), QStringLiteral("--raw"),
             QStringLiteral("--format=s16le"), QStringLiteral("--rate=%1").arg(RecordRate),
             QStringLiteral("--channels=1")});
        started_ = recorder_.waitForStarted(10000);
        // The monitor runs in real time; a tenth of a second on file shows it records.
        QElapsedTimer waited;
        waited.start();
        while (started_ && Mark() < RecordRate / 10) {
            if (recorder_.state() == QProcess::NotRunning || waited.elapsed() > 10000) {
                started_ = false;
                break;
            }
            QThread::msleep(20);
        }
    }
    ~Recording() { Stop(recorder_); }

    bool Started() const { return started_; }
    // How many samples are on file now: everything heard before this moment lies before it.
    qint64 Mark() const { return QFileInfo(file_).size() / 2; }

    std::vector<std::int16_t> Finish() {
        Stop(recorder_);
        QFile file(file_);
        std::vector<std::int16_t> samples;
        if (!file.open(QIODevice::ReadOnly))
            return samples;
        const QByteArray bytes = file.readAll();
        samples.resize(static_cast<std::size_t>(bytes.size() / 2));
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const auto lo = static_cast<unsigned char>(bytes[static_cast<qsizetype>(2 * i)]);
            const auto hi = static_cast<unsigned char>(bytes[static_cast<qsizetype>(2 * i + 1)]);
            samples[i] = static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | hi << 8));
        }
        return samples;
    }

  private:
    QString file_;
    QProcess recorder_;
    bool started_ = false;
};

// Where a sound is audible: from the first to the last 5 ms window above a quiet floor.
struct Heard {
    double Seconds = 0;
    double Rms = 0;  // over the audible span
};

Heard Measure(const std::int16_t* samples, std::size_t count) {
    constexpr std::size_t Window = RecordRate / 200;
    constexpr double Floor = 200;  // about -44 dB of full scale
    std::size_t first = count;
    std::size_t last = 0;
    for (std::size_t at = 0; at + Window <= count; at += Window) {
        double energy = 0;
        for (std::size_t i = at; i < at + Window; ++i)
            energy += static_cast<double>(samples[i]) * samples[i];
        if (std::sqrt(energy / Window) > Floor) {
            first = std::min(first, at);
            last = at + Window;
        }
    }
    Heard heard;
    if (first >= last)
        return heard;
    double energy = 0;
    for (std::size_t i = first; i < last; ++i)
        energy += static_cast<double>(samples[i]) * samples[i];
    heard.Seconds = static_cast<double>(last - first) / RecordRate;
    heard.Rms = std::sqrt(energy / static_cast<double>(last - first));
    return heard;
}

Heard Measure(const QByteArray& int16Samples) {
    return Measure(reinterpret_cast<const std::int16_t*>(int16Samples.constData()),
                   static_cast<std::size_t>(int16Samples.size() / 2));
}

// The part of a recording between two marks.
Heard Measure(const std::vector<std::int16_t>& recording, qint64 from, qint64 to) {
    const auto begin = static_cast<std::size_t>(std::max<qint64>(from, 0));
    const auto end = std::min(static_cast<std::size_t>(std::max<qint64>(to, 0)), recording.size());
    if (begin >= end)
        return {};
    return Measure(recording.data() + begin, end - begin);
}

void ExpectHeardWhole(const std::string& what, const Heard& expected, const Heard& heard) {
    SCOPED_TRACE(what);
    EXPECT_GE(heard.Seconds, expected.Seconds - ShorterToleranceS);
    EXPECT_LE(heard.Seconds, expected.Seconds + LongerToleranceS);
    EXPECT_GE(heard.Rms, expected.Rms / 2);
    std::printf("%-22s heard %.3f s of %.3f s, RMS %.0f of %.0f\n", what.c_str(), heard.Seconds,
                expected.Seconds, heard.Rms, expected.Rms);
}

bool IsRecordFormat(const QAudioFormat& format) {
    return format.sampleRate() == RecordRate && format.channelCount() == 1 &&
           format.sampleFormat() == QAudioFormat::Int16;
}

class RecordedSoundTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { server_ = std::make_unique<PrivateSoundServer>(); }
    static void TearDownTestSuite() { server_.reset(); }

    void SetUp() override {
        ASSERT_TRUE(server_->Failure().isEmpty()) << server_->Failure().toStdString();
        // The program's audio layer must find the server's output as the system's device.
        ASSERT_TRUE(AudioOutput::HasDevice());
    }

    static std::unique_ptr<PrivateSoundServer> server_;
};

std::unique_ptr<PrivateSoundServer> RecordedSoundTest::server_;

// Every cue of the table, each alone, and a deal's four card sounds one after another.
TEST_F(RecordedSoundTest, EveryCueIsHeardWholeAndTheTableWaitsOnlyForItsLength) {
    const QString soundsFolder = QStringLiteral(DRAVIK_SOUNDS_DIR);
    const std::vector<std::string> cues = {"cardplac.wav", "cardflip.wav", "chips.wav",
                                           "cardshuf.wav", "win.wav",      "Lose.wav",
                                           "err.wav"};
    std::vector<Heard> expected;
    std::vector<int> lengthMs;
    for (const std::string& cue : cues) {
        const auto wave =
            AudioOutput::ReadWave(soundsFolder + QLatin1Char('/') + QString::fromStdString(cue));
        ASSERT_TRUE(wave) << cue;
        ASSERT_TRUE(IsRecordFormat(wave->Format)) << cue;
        expected.push_back(Measure(wave->Samples));
        lengthMs.push_back(wave->DurationMs);
    }

    AudioOutput output;
    QtSoundPlayer player(soundsFolder.toStdString(), output);
    Recording recording(server_->FilePath(QStringLiteral("cues.raw")));
    ASSERT_TRUE(recording.Started());

    // The process's first stream may lose a few hundredths of a second at its start while the
    // server sets it up; that is not what is measured here.
    player.PlayWave("cardplac.wav");
    Wait(900);

    std::vector<qint64> marks;
    std::vector<qint64> blockedMs;
    for (const std::string& cue : cues) {
        marks.push_back(recording.Mark());
        QElapsedTimer blocked;
        blocked.start();
        player.PlayWave(cue);
        blockedMs.push_back(blocked.elapsed());
        Wait(900);  // silence between cues, longer than any output's delay
    }
    // A deal: four cards as fast as the table deals them.
    marks.push_back(recording.Mark());
    for (int card = 0; card < 4; ++card)
        player.PlayWave("cardplac.wav");
    Wait(900);
    marks.push_back(recording.Mark());
    const std::vector<std::int16_t> heard = recording.Finish();

    for (std::size_t i = 0; i < cues.size(); ++i) {
        ExpectHeardWhole(cues[i], expected[i], Measure(heard, marks[i], marks[i + 1]));
        EXPECT_GE(blockedMs[i], lengthMs[i] - 5) << cues[i];
        EXPECT_LE(blockedMs[i], lengthMs[i] + BlockingToleranceMs) << cues[i];
    }
    // The deal is heard from the first card's start to the last card's end.
    Heard deal = expected[0];
    deal.Seconds += 3 * lengthMs[0] / 1000.0;
    deal.Rms /= 2;  // the gaps between the cards lower the average; the floor still catches blips
    ExpectHeardWhole("four cards", deal, Measure(heard, marks[cues.size()], marks.back()));
}

// One sentence of the guide, heard whole, through the program's output and no other: the
// synthesiser renders into memory and must not open a playback stream of its own.
TEST_F(RecordedSoundTest, TheGuidesSentenceIsHeardWholeThroughOneStream) {
    const std::string sentence =
        "Welcome to the table. Place your bet by clicking the chips, then click the felt to deal.";

    // Every stream that comes and goes on the server is announced to this listener.
    QProcess listener;
    listener.setStandardOutputFile(server_->FilePath(QStringLiteral("events.log")));
    // line-buffered, so each event is on file as it comes
    listener.start(QStringLiteral("stdbuf"),
                   {QStringLiteral("-oL"), QStringLiteral("pactl"), QStringLiteral("subscribe")});
    ASSERT_TRUE(listener.waitForStarted(10000));
    const auto events = [this] {
        QFile log(server_->FilePath(QStringLiteral("events.log")));
        return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()) : QString();
    };
    // The listener is live once it reports another client coming.
    QElapsedTimer waited;
    waited.start();
    while (!events().contains(QStringLiteral("on client"))) {
        ASSERT_LT(waited.elapsed(), 10000) << "the listener never reported";
        RunTool(QStringLiteral("pactl"), {QStringLiteral("info")});
        QThread::msleep(100);
    }
    const qsizetype streamsBefore = events().count(QStringLiteral("'new' on sink-input"));

    Recording recording(server_->FilePath(QStringLiteral("speech.raw")));
    ASSERT_TRUE(recording.Started());
    AudioOutput output;
    Voice voice(&output);
    ASSERT_TRUE(voice.Available());
    const SpeechRendering rendering = voice.Render(sentence);
    ASSERT_TRUE(IsRecordFormat(rendering.Format));
    ASSERT_GT(rendering.DurationMs, 2000);

    const qint64 from = recording.Mark();
    const SpeechPlan plan = voice.Begin(sentence);
    EXPECT_NEAR(plan.DurationMs, rendering.DurationMs, 50);
    Wait(plan.DurationMs + 1200);
    const qint64 to = recording.Mark();
    const std::vector<std::int16_t> heard = recording.Finish();
    ExpectHeardWhole("the guide's sentence", Measure(rendering.Samples), Measure(heard, from, to));

    Wait(300);  // the last events reach the listener
    Stop(listener);
    const QString log = events();
    EXPECT_EQ(log.count(QStringLiteral("'new' on sink-input")) - streamsBefore, 1)
        << log.toStdString();
}

}  // namespace
}  // namespace dravik
