#include "app/debrief/ChartView.h"

#include <QContextMenuEvent>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>

CDebriefChartView::CDebriefChartView(const QString& name, QWidget* parent)
    : QChartView(new QChart, parent) {
    setObjectName(name);
    setRenderHint(QPainter::Antialiasing);
    setMinimumSize(240, 150);
    chart()->setTitle(name);
    chart()->setMargins(QMargins(2, 2, 2, 2));
    chart()->legend()->setAlignment(Qt::AlignBottom);
    QFont small = chart()->legend()->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    chart()->legend()->setFont(small);
}

bool CDebriefChartView::SavePng(const QString& path) {
    return grab().save(path, "PNG");
}

void CDebriefChartView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* save = menu.addAction(QStringLiteral("Save chart as &PNG..."));
    if (menu.exec(event->globalPos()) != save) {
        return;
    }
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save chart"),
                                                      objectName() + QStringLiteral(".png"),
                                                      QStringLiteral("PNG images (*.png)"));
    if (!path.isEmpty() && !SavePng(path)) {
        QMessageBox::warning(this, QStringLiteral("Debrief"),
                             QStringLiteral("Cannot write the image! [%1]").arg(path));
    }
}
