/*
 * The game options dialog offers a card-back chooser painted on a felt surface, lists, number
 * boxes, check boxes, two volume bars, and file Open and Save commands supplied through
 * DataFilePage. The working values live in options_: ShowValues copies them into the controls, and
 * TakeControls copies the controls back. OK validates the three number boxes, takes the controls
 * and saves. Choosing a back, switching music on or off and moving a volume bar act on the devices
 * immediately, before OK. The Loading flag is raised while code fills the controls, so that
 * MusicClicked ignores those changes.
 */
#include "ui/config/frmGameOptions.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "config/DataStore.h"
#include "config/ErrorReport.h"
#include "config/FileOps.h"
#include "config/InputFilters.h"
#include "ports/CardLibrary.h"
#include "ports/MediaPorts.h"
#include "ui/widgets/CardArtwork.h"
#include "ui/widgets/CardSurface.h"
#include "ui/widgets/InputGuard.h"
#include "ui/widgets/QtCardLibrary.h"
#include "ui/widgets/TextBoxFilters.h"

namespace dravik {

namespace {

// Panel width is a 16-pixel margin, five 83-pixel steps, one card width and a closing 16-pixel
// margin; the buttons sit 6 pixels below the cards, and 28 more pixels hold the 24-high buttons.
constexpr int PanelWidth = 16 + 83 * 5 + CardArtwork::Width + 16;
constexpr int ButtonY = frmGameOptions::BackY + CardArtwork::Height + 6;
constexpr int PanelHeight = ButtonY + 28;

// Saturates instead of wrapping: 40000 becomes 32767 for std::int16_t, and any value below the
// type's minimum becomes that minimum.
template <class Int>
Int Clamped(long long value) {
    return static_cast<Int>(std::clamp<long long>(value, std::numeric_limits<Int>::min(),
                                                  std::numeric_limits<Int>::max()));
}

// An empty tip leaves the label with no tooltip.
QLabel* Caption(QWidget* parent, const QString& text, const QString& tip = {}) {
    auto* label = new QLabel(text, parent);
    label->setToolTip(tip);
    return label;
}

}  // namespace

frmGameOptions::frmGameOptions(DataStore& store, const InputGuard& guard,
                               const GameOptionsInForce& inForce, const GameOptionsDevices& devices,
                               QWidget* parent)
    : QDialog(parent),
      store_(store),
      guard_(guard),
      devices_(devices),
      options_(store, inForce),
      chooser_(store.Messages(), this) {
    setObjectName("frmGameOptions");
    setWindowTitle("Game Options");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // The six backs on green felt, an option button under each.
    picBacks = new CardSurface(this);
    picBacks->setObjectName("picBacks");
    picBacks->setFixedSize(PanelWidth, PanelHeight);
    QPixmap felt(PanelWidth, PanelHeight);
    felt.fill(QColor(0, 128, 0));
    picBacks->SetBackground(felt);
    optBack = new QButtonGroup(this);
    optBack->setObjectName("optBack");
    // The button ids are the back numbers 1 to 6, so checkedId gives the chosen back directly, and
    // -1 while none is checked.
    for (int back = 1; back <= 6; ++back) {
        auto* button =
            new QRadioButton(CardBackNames[static_cast<std::size_t>(back - 1)], picBacks);
        button->setObjectName("optBack" + QString::number(back));
        // The chosen back's caption stands out in gold like its frame; every caption keeps to
        // the width under its own card.
        button->setStyleSheet(
            "QRadioButton { color: white; } QRadioButton:checked { color: rgb(255, 214, 90); }");
        // Each button starts 5 pixels left of its card and is 81 wide, 2 less than the 83-pixel
        // step, so it never runs under the next card.
        button->setGeometry(BackX(back) - 5, ButtonY, 83 - 2, 24);
        optBack->addButton(button, back);
    }
    connect(optBack, &QButtonGroup::idClicked, this, [this](int back) { BackClicked(back); });
    // Any toggle repaints the surface, so the gold frame follows the checked button, whether it
    // was checked by a click or by code.
    connect(optBack, &QButtonGroup::idToggled, picBacks, [this] { picBacks->Changed(); });
    picBacks->PaintOverlay = [this](QPainter& painter) {
        // Nothing is framed before a back is checked, when checkedId is -1.
        const int chosen = optBack->checkedId();
        if (chosen < 1)
            return;
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF card(BackX(chosen), BackY, CardArtwork::Width, CardArtwork::Height);
        painter.setBrush(Qt::NoBrush);
        // The translucent black frame is drawn first and one pixel lower than the gold one (-3/+5
        // against -4/+4), so it shows as a shadow under the gold frame.
        painter.setPen(QPen(QColor(0, 0, 0, 90), 5));
        painter.drawRoundedRect(card.adjusted(-4, -3, 4, 5), 7, 7);
        painter.setPen(QPen(QColor(255, 214, 90), 3));
        painter.drawRoundedRect(card.adjusted(-4, -4, 4, 4), 7, 7);
        painter.restore();
    };
    // setChecked emits no idClicked, so a click on a card itself calls BackClicked so that it acts
    // as a click on its button.
    picBacks->OnMousePress = [this](QMouseEvent* event) {
        const QPoint at = event->position().toPoint();
        for (int back = 1; back <= 6; ++back) {
            if (QRect(BackX(back), BackY, CardArtwork::Width, CardArtwork::Height).contains(at)) {
                optBack->button(back)->setChecked(true);
                BackClicked(back);
            }
        }
    };

    cboNumDecks = new QComboBox(this);
    cboNumDecks->setObjectName("cboNumDecks");
    cboNumDecks->setToolTip("Change takes place when you start a New Game");
    cboDealSpeed = new QComboBox(this);
    cboDealSpeed->setObjectName("cboDealSpeed");
    cboShufflePoint = new QComboBox(this);
    cboShufflePoint->setObjectName("cboShufflePoint");
    cboShufflePoint->setToolTip("Point in the Pack where the Dealer shuffles.");
    cboMidi = new QComboBox(this);
    cboMidi->setObjectName("cboMidi");
    for (QComboBox* list : {cboNumDecks, cboDealSpeed, cboShufflePoint, cboMidi})
        OpenListOnDownArrow(list);

    // Four characters cap these boxes at 9999 before any check.
    auto numberBox = [this](const char* name, const char* tip) {
        auto* box = new QLineEdit(this);
        box->setObjectName(name);
        box->setToolTip(tip);
        box->setMaxLength(4);
        box->setFixedWidth(60);
        NumericKeyFilterQt::Install(box, &devices_.Locale.DecimalSymbol);
        SelectAllOnFocus::Install(box);
        return box;
    };
    txtMin = numberBox("txtMin", "Minimum of $1.");
    txtMax = numberBox("txtMax", "Maximum of $1,000.");
    txtBetIncrement = numberBox("txtBetIncrement", "Set the Bet Increment when using +/- buttons.");

    auto* lists = new QGridLayout;
    int row = 0;
    // Each caption borrows its control's tooltip, so both show the same hint.
    for (auto [caption, widget] : std::initializer_list<std::pair<const char*, QWidget*>>{
             {"Decks:", cboNumDecks},
             {"Play Speed:", cboDealSpeed},
             {"Penetration:", cboShufflePoint},
             {"Music Track:", cboMidi},
             {"Table Min:", txtMin},
             {"Table Max:", txtMax},
             {"Bet Increment:", txtBetIncrement}}) {
        lists->addWidget(Caption(this, caption, widget->toolTip()), row, 0);
        lists->addWidget(widget, row, 1, Qt::AlignLeft);
        ++row;
    }

    auto* checks = new QGridLayout;
    row = 0;
    // A label and its box can carry different tips, as Use Wizard shows; the rows are numbered in
    // the order they are created.
    auto checkRow = [&](const char* name, const char* caption, const QString& boxTip,
                        const QString& labelTip) {
        auto* box = new QCheckBox(this);
        box->setObjectName(name);
        box->setToolTip(boxTip);
        checks->addWidget(Caption(this, caption, labelTip), row, 0);
        checks->addWidget(box, row, 1);
        ++row;
        return box;
    };
    const QString handTotalsTip = "You must start a new game for this option to become active";
    chkShowHandTotals =
        checkRow("chkShowHandTotals", "Show Hand Totals:", handTotalsTip, handTotalsTip);
    chkUseWizard =
        checkRow("chkUseWizard", "Use Wizard:", "Use a message box instead of the animated Wizard.",
                 "Toggle between Speaking Wizard and Graphical Text Box.");
    chkToughHands = checkRow("chkToughHands", "Tough Hands:", "Deals only Pairs or Soft Hands.",
                             "Deals only Pairs or Soft Hands.");
    chkMusic =
        checkRow("chkMusic", "Music On/Off:", "Toggle Music On/Off.", "Toggle Music On/Off.");
    chkRandomizeTracks =
        checkRow("chkRandomizeTracks", "Randomize Tracks:", "Play all tracks in Random Order.",
                 "Play all tracks in Random Order.");
    chkSounds = checkRow("chkSounds", "Game Sounds:", "Background sounds...Card flips, chips etc.",
                         "Background sounds...Card flips, chips etc.");
    chkWinLoseSounds = checkRow("chkWinLoseSounds",
                                "Win/Lose Sounds:", "Sounds played after winning or losing a Hand.",
                                "Sounds played after winning or losing a Hand.");
    chkMusicPause =
        checkRow("chkMusicPause", "Wizard Music Pause:", "Pause Music while Wizard is speaking.",
                 "Pause Music while Wizard is speaking.");
    chkLetItRide =
        checkRow("chkLetItRide",
                 "Let bet ride:", "Bet is not automatically removed from table after every hand.",
                 "Bet is not automatically removed from table after every hand.");
    chkShowExpectedValues = checkRow(
        "chkShowExpectedValues", "Show expected values in advice",
        "When a play is refused, show what the right play and yours are worth for these rules.",
        "When a play is refused, show what the right play and yours are worth for these rules.");
    chkLeaveLastHand =
        checkRow("chkLeaveLastHand", "Leave the last hand on the table",
                 "The settled cards and the result stay until you bet or deal again.",
                 "The settled cards and the result stay until you bet or deal again.");
    // Connected to clicked, not toggled, so the setChecked calls in ShowValues never start or stop
    // the music.
    connect(chkMusic, &QCheckBox::clicked, this, [this](bool on) { MusicClicked(on); });

    auto volumeBar = [this](const char* name) {
        auto* bar = new QScrollBar(Qt::Horizontal, this);
        bar->setObjectName(name);
        bar->setRange(0, 100);
        bar->setPageStep(10);
        bar->setFixedWidth(200);
        return bar;
    };
    hsbWizardVolume = volumeBar("hsbWizardVolume");
    hsbMusicVolume = volumeBar("hsbMusicVolume");
    // The bars act at once rather than on OK. Because setValue in ShowValues emits valueChanged,
    // showing the values also writes the same levels back to options_ and the music.
    connect(hsbWizardVolume, &QScrollBar::valueChanged, this,
            [this](int level) { options_.SetVoiceVolume(level); });
    connect(hsbMusicVolume, &QScrollBar::valueChanged, this, [this](int level) {
        options_.SetMusicLevel(level);
        devices_.Music.SetLevel(level);
    });
    auto* volumes = new QGridLayout;
    volumes->addWidget(Caption(this, "Wizard Volume:", "Adjust Wizard Volume."), 0, 0);
    volumes->addWidget(hsbWizardVolume, 0, 1, Qt::AlignLeft);
    volumes->addWidget(Caption(this, "Music Volume:"), 1, 0);
    volumes->addWidget(hsbMusicVolume, 1, 1, Qt::AlignLeft);
    volumes->setColumnStretch(2, 1);

    auto* settings = new QHBoxLayout;
    settings->addLayout(lists);
    settings->addSpacing(24);
    settings->addLayout(checks);
    auto* body = new QVBoxLayout;
    body->addWidget(picBacks);
    body->addLayout(settings);
    body->addLayout(volumes);

    // Open refreshes the music level and the controls only after a set was actually loaded. Save
    // hands TakeControls over as a callback and updates the name label only when the save
    // succeeded.
    DataFileCommands commands;
    commands.Ok = [this] { CmdOk_Click(); };
    commands.Open = [this] {
        if (options_.OpenGameOptions(chooser_)) {
            PassStoredVolume();
            ShowValues();
        }
    };
    commands.Save = [this] {
        if (options_.SaveGameOptions(chooser_, [this] { TakeControls(); }))
            lblName->setText(QString::fromStdString(options_.NameLabel()));
    };
    // Assigns only the DataFilePage base part of the dialog, which the builder fills around body
    // together with its name label and command buttons.
    static_cast<DataFilePage&>(*this) = BuildDataFilePage(
        this, guard_, store_.Messages(), "Game Options:", "Load a Saved Game Options Set.",
        "Save the Current Game Options Set.", body, commands);

    // Runs last, once every control it fills exists.
    FormLoad();
}

// The chooser is detached only while the library still points at this dialog's surface, so another
// chooser's attachment is left alone.
frmGameOptions::~frmGameOptions() {
    if (auto* library = dynamic_cast<QtCardLibrary*>(&devices_.Cards)) {
        if (library->Surface(CardWindow::BackChooser) == picBacks)
            library->Detach(CardWindow::BackChooser);
    }
}

// When the guide is busy, Rejected comes back without a dialog. Otherwise InForce is copied back
// whatever exec returns, because volumes and music have already taken effect during the dialog.
int frmGameOptions::Run(DataStore& store, const InputGuard& guard, GameOptionsInForce& inForce,
                        const GameOptionsDevices& devices, QWidget* parent) {
    if (guard.GuideBusy())
        return QDialog::Rejected;
    frmGameOptions dialog(store, guard, inForce, devices, parent);
    const int result = dialog.exec();
    inForce = dialog.InForce();
    return result;
}

// The lists are filled before LoadValues so that SelectListItem can find their entries, and
// Loading is lowered after Trap whether or not the load succeeded.
void frmGameOptions::FormLoad() {
    Loading = true;
    Trap(store_.Messages(), "frmGameOptions.form_load", [&] {
        for (const char* decks : DeckChoices)
            cboNumDecks->addItem(decks);
        for (const char* point : ShufflePointTexts)
            cboShufflePoint->addItem(point);
        LoadList();
        for (const char* speed : DealSpeeds)
            cboDealSpeed->addItem(speed);
        DrawBacks();
        LoadValues();
        hsbWizardVolume->setEnabled(true);
        chkUseWizard->setEnabled(true);
        chkMusicPause->setEnabled(true);
    });
    Loading = false;
}

// A QtCardLibrary is attached to the surface with a mapping from a place's Card number to that
// back's position. DrawBack is asked for all six backs in any case, and without such a library the
// dialog also paints its own pictures of them.
void frmGameOptions::DrawBacks() {
    auto* library = dynamic_cast<QtCardLibrary*>(&devices_.Cards);
    if (library)
        library->Attach(CardWindow::BackChooser, picBacks,
                        [](const CardPlace& place) { return QPoint(BackX(place.Card), BackY); });
    for (int back = 1; back <= 6; ++back) {
        devices_.Cards.DrawBack({CardRow::BackChooser, 1, back}, back);
        if (!library)  // a library that cannot draw here: our own pictures of the backs
            picBacks->DrawPixmap(BackX(back), BackY, DrawBackDesign(back));
    }
}

// Tracks are shown by base name in case-insensitive order; the sort is stable, so equal names keep
// the order in which they were listed. Each entry's data is the full path, and the first entry is
// selected, or none when the list is empty.
void frmGameOptions::LoadList() {
    cboMidi->clear();
    std::vector<std::pair<QString, QString>> tracks;
    for (const std::string& path : options_.LoadList("*.Mid"))
        tracks.emplace_back(QString::fromStdString(BaseName(path)), QString::fromStdString(path));
    std::stable_sort(tracks.begin(), tracks.end(), [](const auto& a, const auto& b) {
        return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
    });
    for (const auto& [name, path] : tracks)
        cboMidi->addItem(name, path);
    cboMidi->setCurrentIndex(cboMidi->count() > 0 ? 0 : -1);
}

void frmGameOptions::LoadValues() {
    options_.LoadValues(OptionsReadMode::Dialog);
    PassStoredVolume();
    // The controls always show the live options, also after a key that could not be read, so
    // that OK never writes what the screen did not show.
    ShowValues();
}

// The caller's Loading is saved and restored, so the call works both inside FormLoad (already
// loading) and from Open (not loading).
void frmGameOptions::ShowValues() {
    const bool wasLoading = Loading;
    Loading = true;
    const GameOptionValues& o = options_.Values();
    lblName->setText(QString::fromStdString(options_.NameLabel()));
    // A stored back outside 1 to 6 has no button, so it leaves both the selection and the current
    // back as they were.
    if (QAbstractButton* button = optBack->button(o.DeckBack)) {
        button->setChecked(true);
        devices_.Cards.SetCurrentBack(o.DeckBack);
    }
    SelectListItem(cboNumDecks, QString::number(o.NumDecks));
    SelectListItem(cboDealSpeed, QString::fromStdString(o.DealSpeed));
    SelectListItem(cboShufflePoint, QString::fromStdString(o.ShufflePointText));
    txtMin->setText(QString::number(o.TableMin));
    txtMax->setText(QString::number(o.TableMax));
    txtBetIncrement->setText(QString::number(o.BetIncrement));
    chkShowHandTotals->setChecked(o.ShowHandTotals);
    chkUseWizard->setChecked(o.UseWizard);
    chkToughHands->setChecked(o.ToughHands);
    chkMusic->setChecked(o.Music);
    chkSounds->setChecked(o.Sounds);
    chkWinLoseSounds->setChecked(o.WinLoseSounds);
    chkMusicPause->setChecked(o.MusicPause);
    chkLetItRide->setChecked(o.LetItRide);
    chkShowExpectedValues->setChecked(o.ShowExpectedValues);
    chkLeaveLastHand->setChecked(o.LeaveLastHand);
    // The track is matched by base name; a stored file that is not in the list falls back to the
    // first entry.
    if (cboMidi->count() > 0) {
        SelectListItem(cboMidi, QString::fromStdString(BaseName(o.MusicFile)));
        if (cboMidi->currentIndex() < 0)
            cboMidi->setCurrentIndex(0);
    }
    chkRandomizeTracks->setChecked(o.RandomizeTracks);
    cboMidi->setEnabled(chkMusic->isChecked());
    chkRandomizeTracks->setEnabled(chkMusic->isChecked());
    // The bars show the InForce volumes limited to 0 to 100, the bars' range.
    hsbWizardVolume->setValue(std::clamp(options_.InForce().VoiceVolume, 0, 100));
    hsbMusicVolume->setValue(std::clamp(options_.InForce().MusicLevel, 0, 100));
    Loading = wasLoading;
}

void frmGameOptions::PassStoredVolume() {
    // A stored volume reaches the music as the options are read, before the bar shows it.
    if (options_.Values().MusicVolume != 0)
        devices_.Music.SetLevel(options_.InForce().MusicLevel);
}

// An empty string when no track is selected, as when no track was found.
std::string frmGameOptions::SelectedTrack() const {
    return cboMidi->currentIndex() < 0 ? std::string()
                                       : cboMidi->currentData().toString().toStdString();
}

void frmGameOptions::TakeControls() {
    // Starting from the current values keeps every field that has no control as it was.
    GameOptionValues o = options_.Values();
    // A list without a selection holds a value of the file that no entry shows (10 decks, a
    // speed of another spelling): it is written back as it was read.
    if (cboNumDecks->currentIndex() >= 0)
        o.NumDecks = ToInt16(cboNumDecks->currentText().toStdString());
    if (cboDealSpeed->currentIndex() >= 0)
        o.DealSpeed = cboDealSpeed->currentText().toStdString();
    if (cboShufflePoint->currentIndex() >= 0)
        o.ShufflePointText = cboShufflePoint->currentText().toStdString();
    // Each box's leading number is saturated to its field's type, so a large figure is capped
    // rather than wrapped into a wrong sign.
    o.TableMin = Clamped<std::int32_t>(LeadingValue(txtMin->text().toStdString()));
    o.TableMax = Clamped<std::int32_t>(LeadingValue(txtMax->text().toStdString()));
    o.BetIncrement = Clamped<std::int16_t>(LeadingValue(txtBetIncrement->text().toStdString()));
    o.ShowHandTotals = chkShowHandTotals->isChecked();
    o.UseWizard = chkUseWizard->isChecked();
    o.ToughHands = chkToughHands->isChecked();
    o.Music = chkMusic->isChecked();
    o.RandomizeTracks = chkRandomizeTracks->isChecked();
    o.Sounds = chkSounds->isChecked();
    o.WinLoseSounds = chkWinLoseSounds->isChecked();
    o.MusicPause = chkMusicPause->isChecked();
    o.LetItRide = chkLetItRide->isChecked();
    o.ShowExpectedValues = chkShowExpectedValues->isChecked();
    o.LeaveLastHand = chkLeaveLastHand->isChecked();
    o.MusicFile = SelectedTrack();
    // With no back checked, the stored back is kept.
    if (optBack->checkedId() != -1)
        o.DeckBack = static_cast<std::int16_t>(optBack->checkedId());
    options_.SetValues(o);
}

// On a failed check the message is shown, Max may be reset to 1000, the named box may be cleared,
// and it takes the focus; nothing is written. Only a passed check takes the controls, saves and
// closes.
void frmGameOptions::CmdOk_Click() {
    if (guard_.GuideBusy())
        return;
    using Box = OptionsEntryCheck::Box;
    const OptionsEntryCheck check =
        CheckOptionsEntry(txtMin->text().toStdString(), txtMax->text().toStdString(),
                          txtBetIncrement->text().toStdString());
    if (!check.Ok) {
        AttentionBox(this, check.Message, BoxIcon::Information);
        // Any focus other than TableMin or TableMax goes to the bet increment box.
        QLineEdit* box = check.Focus == Box::TableMin   ? txtMin
                         : check.Focus == Box::TableMax ? txtMax
                                                        : txtBetIncrement;
        if (check.SetMaxTo1000)
            txtMax->setText("1000");
        if (check.ClearBox)
            box->clear();
        box->setFocus();
        return;
    }
    TakeControls();
    options_.SaveValues();
    accept();
}

// A chosen back goes into the values and to the card library at once, ahead of OK.
void frmGameOptions::BackClicked(int back) {
    GameOptionValues o = options_.Values();
    o.DeckBack = static_cast<std::int16_t>(back);
    options_.SetValues(o);
    devices_.Cards.SetCurrentBack(back);
}

// Ignored while loading. Switching on stores the selected track, then starts the music with an
// empty track when Randomize Tracks is checked, and otherwise with that track's path.
void frmGameOptions::MusicClicked(bool on) {
    if (Loading)
        return;
    cboMidi->setEnabled(on);
    chkRandomizeTracks->setEnabled(on);
    if (on) {
        GameOptionValues o = options_.Values();
        o.MusicFile = SelectedTrack();
        options_.SetValues(o);
        devices_.Music.Start(chkRandomizeTracks->isChecked() ? std::string() : o.MusicFile);
    } else {
        devices_.Music.Stop();
    }
}

}  // namespace dravik
