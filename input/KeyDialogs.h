#pragma once
#include "input/KeyCapture.h"
#include "input/KeyLists.h"
#include "platform/Timer.h"
#include "toolwin/ToolWindow.h"

#include <QLabel>
#include <QPointer>
#include <array>
#include <functional>
#include <vector>

class QPushButton;

namespace quilo {

class ConfigFile;

// What a key dialog switches on the rest of the program while it captures:
// the menu captions and the keyboard poll (so every key can be captured and
// none starts a command), and the ROM browser (hidden meanwhile). Both come
// back whatever closes the dialog.
struct KeyDialogSeams {
    std::function<void(bool on)> setShortcutsEnabled;
    std::function<void(bool shown)> setRomBrowserShown;
};

// A read-only key box: shows a key's name; a click selects it.
class KeyBox : public QLabel {
    Q_OBJECT
public:
    KeyBox(QWidget* parent, int index);

signals:
    void Clicked(int index);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    int index_;
};

// The frame shared by the player controls and game keys dialogs: key boxes
// filled from a key list of Quilo.ini, the CheckForKeys capture timer, and
// OK, the only way out, which stores the list. While open it holds the
// keyboard and swallows every key event (Tab, Space and Enter included), so
// the keys only reach the key state the capture reads.
class KeyDialog : public ToolWindow {
    Q_OBJECT
public:
    KeyCapture& Capture() { return capture_; }
    KeyBox* Box(int i) const { return boxes_[static_cast<size_t>(i)]; }
    // One tick of CheckForKeys.
    void CheckForKeys();
    // Stores the boxes and closes the dialog.
    void Ok();

protected:
    KeyDialog(ToolWindowHost& host, ToolWindowId window, KeyTables& tables, ConfigFile& config,
              TypedSetting<KeyListCodec> list, int boxes, KeyDialogSeams seams);
    // Makes box i at a place in twips; call for every box, then Fill().
    KeyBox* AddBox(int i, QPoint twips, QSize twipsSize, const QString& style, Qt::Alignment align);
    void Fill();
    QPushButton* AddOk(QPoint twips);
    // Puts the captured codes into the key tables.
    virtual void StoreCodes() = 0;

    bool event(QEvent* event) override;
    bool focusNextPrevChild(bool) override { return false; }
    void showEvent(QShowEvent* event) override;
    void OnUnload() override;

    KeyTables& tables_;

private:
    void ShowBox(int i);

    ConfigFile& config_;
    TypedSetting<KeyListCodec> list_;
    KeyDialogSeams seams_;
    KeyCapture capture_;
    std::vector<KeyBox*> boxes_;
    Timer checkForKeys_;
    QPointer<QWidget> focusBefore_;
    bool restored_ = false;
};

// Settings > Input > Player 1 or Player 2: sixteen boxes over the
// controller picture, stored under Player1 or Player2.
class PlayerControls : public KeyDialog {
    Q_OBJECT
public:
    PlayerControls(ToolWindowHost& host, KeyTables& tables, ConfigFile& config, int player, KeyDialogSeams seams);
    int Player() const { return player_; }

protected:
    void StoreCodes() override;

private:
    int player_;
};

// Misc > Game Keys: the six hot keys, stored under GameKeys.
class GameKeys : public KeyDialog {
    Q_OBJECT
public:
    GameKeys(ToolWindowHost& host, KeyTables& tables, ConfigFile& config, KeyDialogSeams seams);

protected:
    void StoreCodes() override;
};

} // namespace quilo
