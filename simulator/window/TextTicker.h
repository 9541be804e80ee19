// The texts clients show with Text calls, scrolling across a strip for as long as they last.
#pragma once

#include <QStringList>
#include <QWidget>

namespace simulator::window {

class CTextTicker : public QWidget {
public:
    explicit CTextTicker(QWidget* parent = nullptr);
    void Show(const QStringList& texts);
    QStringList Texts() const { return texts_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList texts_;
    double offset_ = 0.0;
};

} // namespace simulator::window
