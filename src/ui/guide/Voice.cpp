#include "ui/guide/Voice.h"

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <QString>
#include <algorithm>
#include <memory>
#include <mutex>

#include "ui/guide/WizardText.h"
#include "ui/media/AudioOutput.h"
#include "ui/media/LateLibrary.h"

namespace dravik {

namespace {

// The speech synthesiser is opened when the guide first speaks, not at start-up (see
// LateLibrary.h).
#define DRAVIK_ESPEAK_FUNCTIONS(X) \
    X(espeak_SetParameter)         \
    X(espeak_SetSynthCallback)     \
    X(espeak_SetVoiceByName)       \
    X(espeak_Synchronize)          \
    X(espeak_Synth)                \
    X(espeak_ng_ClearErrorContext) \
    X(espeak_ng_GetSampleRate)     \
    X(espeak_ng_Initialize)        \
    X(espeak_ng_InitializeOutput)  \
    X(espeak_ng_InitializePath)

struct SpeechApi {
#define DRAVIK_DECLARE(name) decltype(&::name) name = nullptr;
    DRAVIK_ESPEAK_FUNCTIONS(DRAVIK_DECLARE)
#undef DRAVIK_DECLARE
};

// Null when the library or one of its functions is missing.
const SpeechApi* SpeechLibrary() {
    static const std::unique_ptr<const SpeechApi> api = []() -> std::unique_ptr<SpeechApi> {
        void* library = OpenLateLibrary({"libespeak-ng.so.1", "libespeak-ng.so"});
        auto bound = std::make_unique<SpeechApi>();
        bool complete = library != nullptr;
#define DRAVIK_BIND(name) complete = complete && BindLate(library, #name, bound->name);
        DRAVIK_ESPEAK_FUNCTIONS(DRAVIK_BIND)
#undef DRAVIK_BIND
        if (!complete)
            return nullptr;
        return bound;
    }();
    return api.get();
}

// The synthesiser is one per process; it is started on first use and kept.
int SynthesiserRate() {
    static int rate = 0;
    static std::once_flag started;
    std::call_once(started, [] {
        const SpeechApi* speech = SpeechLibrary();
        if (!speech)
            return;
        speech->espeak_ng_InitializePath(nullptr);
        espeak_ng_ERROR_CONTEXT context = nullptr;
        if (speech->espeak_ng_Initialize(&context) != ENS_OK) {
            speech->espeak_ng_ClearErrorContext(&context);
            return;
        }
        // Speech is rendered into memory and played through our own output. Setting up the
        // synthesiser's output still probes the system's default sound device by opening a
        // playback stream on it, whatever the mode; an output name that exists nowhere leaves
        // that probe with nothing to open.
        if (speech->espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0,
                                               "dravik-renders-to-memory") != ENS_OK)
            return;
        const int result = speech->espeak_ng_GetSampleRate();
        if (result <= 0)
            return;
        // An old man's voice suits a wizard: a little slow, a little low.
        if (speech->espeak_SetVoiceByName("en+grandpa") != EE_OK &&
            speech->espeak_SetVoiceByName("en") != EE_OK)
            return;
        speech->espeak_SetParameter(espeakRATE, 150, 0);
        speech->espeak_SetParameter(espeakPITCH, 42, 0);
        speech->espeak_SetParameter(espeakVOLUME, 100, 0);
        rate = result;
    });
    return rate;
}

struct Collector {
    std::vector<short> Samples;
    std::vector<WordMark> Words;
};

int CollectSpeech(short* samples, int count, espeak_EVENT* events) {
    if (!events)
        return 0;
    auto* collector = static_cast<Collector*>(events->user_data);
    if (!collector)
        return 0;
    if (samples && count > 0)
        collector->Samples.insert(collector->Samples.end(), samples, samples + count);
    for (espeak_EVENT* event = events; event->type != espeakEVENT_LIST_TERMINATED; ++event) {
        if (event->type == espeakEVENT_WORD)
            collector->Words.push_back(
                {event->audio_position, std::max(0, event->text_position - 1), event->length});
    }
    return 0;
}

}  // namespace

Voice::Voice(AudioOutput* output) : output_(output) {
    if (!output_) {
        ownOutput_ = new AudioOutput();
        output_ = ownOutput_;
    }
}

Voice::~Voice() {
    Halt();
    delete ownOutput_;
}

void Voice::SetVolume(int level) {
    volume_ = std::clamp(level, 0, 100);
}

bool Voice::Available() const {
    return SynthesiserRate() > 0;
}

SpeechRendering Voice::Render(const std::string& text) {
    SpeechRendering rendering;
    const int rate = SynthesiserRate();
    if (rate <= 0 || text.empty())
        return rendering;

    const SpeechApi* speech = SpeechLibrary();
    Collector collector;
    speech->espeak_SetSynthCallback(CollectSpeech);
    speech->espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8,
                         nullptr, &collector);
    speech->espeak_Synchronize();

    rendering.Format.setSampleRate(rate);
    rendering.Format.setChannelCount(1);
    rendering.Format.setSampleFormat(QAudioFormat::Int16);
    rendering.Samples =
        QByteArray(reinterpret_cast<const char*>(collector.Samples.data()),
                   static_cast<qsizetype>(collector.Samples.size() * sizeof(short)));
    rendering.DurationMs = AudioOutput::DurationMs(rendering.Samples.size(), rendering.Format);
    // The synthesiser counts characters; the balloon counts bytes of the UTF-8 text.
    const QString wide = QString::fromStdString(text);
    for (WordMark& word : collector.Words) {
        const int pos = std::clamp(word.TextPos, 0, static_cast<int>(wide.size()));
        const int end = std::clamp(pos + word.TextLength, pos, static_cast<int>(wide.size()));
        word.TextPos = static_cast<int>(wide.left(pos).toUtf8().size());
        word.TextLength = static_cast<int>(wide.mid(pos, end - pos).toUtf8().size());
    }
    rendering.Words = std::move(collector.Words);
    return rendering;
}

SpeechPlan Voice::Begin(const std::string& text) {
    if (volume_ > 0 && AudioOutput::HasDevice()) {
        SpeechRendering rendering = Render(text);
        if (rendering.DurationMs > 0) {
            output_->Play(rendering.Samples, rendering.Format, volume_ / 100.0);
            return {rendering.DurationMs, std::move(rendering.Words)};
        }
    }
    return ReadingSpeech().Begin(text);
}

void Voice::Halt() {
    output_->Stop();
}

}  // namespace dravik
