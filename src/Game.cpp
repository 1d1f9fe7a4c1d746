#include "Game.h"

#include "config/DataFiles.h"

namespace dravik {

Game::Game(std::filesystem::path programFolder, Ports ports)
    : programFolder_(std::move(programFolder)), ports_(SilentPorts()) {
    Connect(ports);
    BindMasterFile();
}

Game::~Game() = default;

std::filesystem::path Game::DataFolder() const {
    return MatchInFolder(programFolder_, "Data");
}

void Game::BindMasterFile() {
    settings_.BindMasterIni(DataFile(MatchInFolder(DataFolder(), "DVK.DAT")));
}

void Game::Connect(const Ports& ports) {
    if (ports.Cards)
        ports_.Cards = ports.Cards;
    if (ports.Shoe)
        ports_.Shoe = ports.Shoe;
    if (ports.Sound)
        ports_.Sound = ports.Sound;
    if (ports.Music)
        ports_.Music = ports.Music;
    if (ports.Time)
        ports_.Time = ports.Time;
    if (ports.Random)
        ports_.Random = ports.Random;
    if (ports.Messages)
        ports_.Messages = ports.Messages;
    if (ports.Table)
        ports_.Table = ports.Table;
}

void Game::PlayCue(const std::string& fileName) {
    if (settings_.Options().Sounds)
        Sound().PlayWave(fileName);
}

void Game::StartMusic() {
    if (!settings_.Options().Music || musicQuiet_)
        return;
    Music().Start(settings_.Options().RandomizeTracks ? std::string()
                                                      : settings_.Options().MusicFile);
}

void Game::UpdateCurrentCount() {
    if (shoe_.CountLabel() == CountedShoe::CountLine::Hidden)
        return;
    ShoeView().ShowCount(shoe_.CountCaption());
}

void Game::UpdateCurrentCount(const std::string& text) {
    if (shoe_.CountLabel() == CountedShoe::CountLine::Hidden)
        return;
    ShoeView().ShowCount(text);
}

void Game::ToggleCountLabel() {
    if (shoe_.ToggleCountLabel() == CountedShoe::CountLine::Shown) {
        ShoeView().ShowCount("");
        UpdateCurrentCount();
    } else {
        ShoeView().ShowCount("Hidden");
    }
}

}  // namespace dravik
