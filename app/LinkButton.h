// A hyperlink button: its text drawn as a link; a click, Space or Enter opens its address in
// the system's web browser.
#pragma once

#include <QAbstractButton>
#include <QUrl>

class CLinkButton : public QAbstractButton {
    Q_OBJECT
public:
    CLinkButton(const QString& text, const QUrl& target, QWidget* parent);

    QUrl Target() const { return m_target; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QUrl m_target;
};
