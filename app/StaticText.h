// A static text control: its lines one font height apart from the top, broken at blanks where
// a line is wider than the control, and cut off at the control's edges.
#pragma once

#include <QLabel>

class CStaticText : public QLabel {
    Q_OBJECT
public:
    CStaticText(const QString& text, Qt::Alignment alignment, QWidget* parent);

    // The lines as they are drawn at the control's present width.
    QStringList Lines() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
