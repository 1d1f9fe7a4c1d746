#pragma once

#include <QAudioFormat>
#include <QByteArray>
#include <string>
#include <vector>

#include "ui/guide/WizardEngine.h"

namespace dravik {

class AudioOutput;

// Speech rendered in memory, with the moment each word begins.
struct SpeechRendering {
    QByteArray Samples;  // mono 16-bit PCM
    QAudioFormat Format;
    int DurationMs = 0;
    std::vector<WordMark> Words;
};

// The guide's voice: speech synthesised offline into a buffer and played on the program's
// audio output, so its length and word timing are known before a sound is heard. Without an
// output device or with the volume at 0 it speaks silently, pacing the balloon by reading
// time instead.
class Voice : public SpeechPort {
  public:
    // `output` is borrowed; null gives the voice an output of its own.
    explicit Voice(AudioOutput* output = nullptr);
    ~Voice() override;
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    // 0 (silent) to 100.
    void SetVolume(int level);
    int Volume() const { return volume_; }

    // Whether the synthesiser could be started.
    bool Available() const;
    // Renders `text` without playing it; empty when the synthesiser is not available.
    SpeechRendering Render(const std::string& text);

    SpeechPlan Begin(const std::string& text) override;
    void Halt() override;

  private:
    AudioOutput* output_;
    AudioOutput* ownOutput_ = nullptr;
    int volume_ = 100;
};

}  // namespace dravik
