#include "app/debrief/DebriefWnd.h"

#include "app/debrief/HistoryTab.h"
#include "app/debrief/LastLandingTab.h"
#include "logbook/Logbook.h"

#include <QLabel>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int kGapPx = 8;

} // namespace

CDebriefWnd::CDebriefWnd(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("Debrief"));
    setObjectName(QStringLiteral("debrief"));
    auto* layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_last = new CLastLandingTab(m_tabs);
    m_history = new CHistoryTab(m_tabs);
    m_tabs->addTab(m_last, QStringLiteral("&Last landing"));
    m_tabs->addTab(m_history, QStringLiteral("&History"));
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));
    layout->addWidget(m_tabs);
    layout->addWidget(m_status);
    connect(m_history, &CHistoryTab::LandingChosen, this, [this](qint64 id) {
        ShowLanding(id);
        m_tabs->setCurrentWidget(m_last);
    });
    resize(1100, 760);
}

QString CDebriefWnd::Status() const {
    return m_status->text();
}

void CDebriefWnd::Load(const std::string& path, std::optional<std::int64_t> id) {
    m_path = path;
    std::string error;
    std::optional<logbook::Logbook> book = logbook::Logbook::Open(path, error, false);
    std::optional<std::vector<logbook::LandingSummary>> list;
    if (book) {
        list = book->List(error);
    }
    if (!list) {
        m_history->SetLandings({});
        m_status->setText(QStringLiteral("Cannot read the logbook! [%1] %2")
                              .arg(QString::fromLocal8Bit(path), QString::fromStdString(error)));
        return;
    }
    const std::size_t count = list->size();
    const std::int64_t latest = list->empty() ? 0 : list->back().id;
    m_history->SetLandings(std::move(*list));
    m_status->setText(
        QStringLiteral("%1 landings in %2").arg(count).arg(QString::fromLocal8Bit(path)));
    if (id || latest != 0) {
        ShowLanding(id.value_or(latest));
    }
}

void CDebriefWnd::ShowLanding(std::int64_t id) {
    std::string error;
    std::optional<logbook::Logbook> book = logbook::Logbook::Open(m_path, error, false);
    std::optional<logbook::LogbookLanding> landing;
    if (book) {
        landing = book->Find(id, error);
    }
    if (!landing) {
        m_status->setText(QStringLiteral("Cannot read landing %1! %2")
                              .arg(id)
                              .arg(QString::fromStdString(error)));
        return;
    }
    m_last->ShowLanding(*landing);
}

void CDebriefWnd::PlaceBeside(const QWidget& other) {
    const QRect frame = other.frameGeometry();
    const QScreen* screen = other.screen();
    const QRect room = screen != nullptr ? screen->availableGeometry() : QRect();
    const int rightRoom = room.right() - frame.right() - kGapPx;
    const int leftRoom = frame.left() - kGapPx - room.left();
    const int margins = frameGeometry().width() - width();
    int wanted = frameGeometry().width();
    const bool right = wanted <= rightRoom || (wanted > leftRoom && rightRoom >= leftRoom);
    const int sideRoom = right ? rightRoom : leftRoom;
    // Narrowed to the side's room where the charts still fit; else it reaches past the screen.
    if (wanted > sideRoom && sideRoom >= minimumSizeHint().width() + margins) {
        wanted = sideRoom;
        resize(sideRoom - margins, height());
    }
    move(right ? frame.right() + 1 + kGapPx : frame.left() - kGapPx - wanted, frame.top());
}
