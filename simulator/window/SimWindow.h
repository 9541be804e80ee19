// vrek-sim's window: the top view and the profile of the approach, the instruments, the
// weather in force, the scrolling texts of the clients, and Ctrl+Shift+A as the hot key; its
// keys (and a joystick) fly the hand style, H takes over from the automatic pilot and hands
// back, P pauses.
#pragma once

#include "simulator/UiBridge.h"
#include "simulator/window/JoystickMapping.h"

#include <QLabel>
#include <QTimer>
#include <QWidget>

namespace simulator::window {

class CTopView;
class CProfileView;
class CInstrumentPanel;
class CTextTicker;
class CHandLegend;
class Joystick;

class CSimWindow : public QWidget {
public:
    explicit CSimWindow(UiBridge& bridge, QWidget* parent = nullptr);

    // Takes the latest view of the flight; a timer calls it 30 times a second.
    void Refresh();

    CInstrumentPanel* Instruments() const { return instruments_; }
    CTopView* Top() const { return top_; }
    CProfileView* Profile() const { return profile_; }
    CTextTicker* Ticker() const { return ticker_; }
    QString MetarText() const { return metar_->text(); }
    // The word for the pilot under the texts; hidden while there is none.
    const QLabel* Note() const { return note_; }
    CHandLegend* Legend() const { return legend_; }
    // Read at every refresh, when there is one; it outlives the window.
    void SetJoystick(Joystick* joystick) { joystick_ = joystick; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void ReadJoystick();
    bool TakeHandKey(QKeyEvent* event);

    UiBridge& bridge_;
    CTextTicker* ticker_;
    CTopView* top_;
    CProfileView* profile_;
    CInstrumentPanel* instruments_;
    QLabel* metar_;
    QLabel* note_;
    CHandLegend* legend_;
    Joystick* joystick_ = nullptr;
    JoystickReading lastStick_;
    QTimer timer_;
};

} // namespace simulator::window
