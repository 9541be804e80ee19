// vrek-sim's window: the top view and the profile of the approach, the instruments, the
// weather in force, the scrolling texts of the clients, and Ctrl+Shift+A as the hot key.
#pragma once

#include "simulator/UiBridge.h"

#include <QLabel>
#include <QTimer>
#include <QWidget>

namespace vreksim {

class CTopView;
class CProfileView;
class CInstrumentPanel;
class CTextTicker;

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

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    UiBridge& bridge_;
    CTextTicker* ticker_;
    CTopView* top_;
    CProfileView* profile_;
    CInstrumentPanel* instruments_;
    QLabel* metar_;
    QLabel* note_;
    QTimer timer_;
};

} // namespace vreksim
