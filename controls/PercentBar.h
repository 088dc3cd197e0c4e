#pragma once
#include "controls/PercentBarModel.h"

#include <QWidget>

namespace quilo {

// The progress bar control: draws a PercentBarModel (background, the filled
// columns as one rectangle, the caption on top) and forwards its properties.
// Colours are 0x00BBGGRR values or system colours.
class PercentBar : public QWidget {
    Q_OBJECT
public:
    explicit PercentBar(QWidget* parent, const char* name);

    void SetPercent(double percent);
    double Percent();
    void SetText(const QString& text);
    QString Text();
    void SetFloodColor(std::uint32_t color);
    std::uint32_t FloodColor();
    void SetFontColor(std::uint32_t color);
    std::uint32_t FontColor();
    void SetFontSize(int size);
    int FontSize();
    void SetBackColor(std::uint32_t color);
    std::uint32_t BackColor();
    void SetAlignment(int alignment);
    int Alignment() const { return model_.Alignment(); }
    void SetEnabled(bool enabled) { model_.SetEnabled(enabled); }
    bool Enabled() const { return model_.Enabled(); }

    void ReadProperties(const QVariantMap& saved) { model_.ReadProperties(saved); }
    QVariantMap SaveProperties() const { return model_.SaveProperties(); }

    const PercentBarModel& Model() const { return model_; }

    // The caption's font: bold, at a point size.
    static QFont CaptionFont(int pointSize);

signals:
    // After every property write, with the property's key.
    void PropertyChanged(const QString& key);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    PercentBarModel model_;
    // What the last paint drew: a change that leaves it as it is (most files
    // of a progress run) asks for no repaint.
    PercentBarModel::Shown drawn_;
    // A repaint was asked for and has not been drawn yet. A hidden bar
    // paints whole when shown, which clears it.
    bool repaintAsked_ = false;
};

} // namespace quilo
