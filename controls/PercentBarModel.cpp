/*
 * Keeps the bar's stored properties apart from the Shown state the widget draws. Each setter
 * stores the value, applies it and calls Changed; each getter copies the stored value into Shown
 * before returning it. UpdateFill works out the filled width from Percent and inner_'s width, and
 * when the text ends in '%' it rewrites the caption through SetText. ApplyText places the caption
 * using sizes from measurer_, which are kept in a table per font size.
 */
#include "controls/PercentBarModel.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace quilo {

namespace {
bool InRange(int alignment) { return alignment >= PercentBarModel::Left && alignment <= PercentBarModel::Right; }
} // namespace

PercentBarModel::PercentBarModel(CaptionMeasurer measurer, SizeSource inner)
    : measurer_(std::move(measurer)), inner_(std::move(inner))
{
}

void PercentBarModel::Changed(const QString& key)
{
    if (propertyChanged)
        propertyChanged(key);
}

void PercentBarModel::Resized() { ApplyText(Centre); }

void PercentBarModel::UpdateFill()
{
    // Example: a 200-pixel-wide bar at 45.5% fills floor(200 × 45.5 / 100) = 91 columns; a
    // negative percent clamps to 0, and the top is capped only at MaxFloodCount.
    const double target = std::floor(inner_().width() * percent_ / 100);
    shown_.floodCount = static_cast<int>(std::clamp(target, 0.0, double(MaxFloodCount)));
    if (text_.endsWith(QLatin1Char('%'))) {
        // A progress run passes the same whole percentage for many files:
        // the caption is formatted once per whole number.
        const double whole = std::floor(percent_);
        // Example: 45.2 and then 45.9 both floor to 45 and reuse the cached "45%"; 46.0 formats
        // "46%" anew.
        if (!caption_.valid || std::memcmp(&whole, &caption_.whole, sizeof whole) != 0)
            caption_ = {whole, QString::number(whole, 'f', 0) + QLatin1Char('%'), true};
        // SetText also re-places the caption and reports Text, so each fill update with a percent
        // caption announces a Text change.
        SetText(caption_.text);
    }
}

void PercentBarModel::ApplyText(int alignment)
{
    shown_.caption = text_;
    // A new font size makes every measured size stale; a full table is dropped whole rather than
    // losing single entries.
    if (measuredFontSize_ != shown_.fontSize || measured_.size() >= MaxMeasured) {
        measured_.clear();
        measuredFontSize_ = shown_.fontSize;
        last_ = {};
    }
    // Most calls repeat the last caption: compared, not hashed.
    if (!last_.valid || last_.text != text_) {
        auto known = measured_.constFind(text_);
        if (known == measured_.constEnd())
            known = measured_.insert(text_, measurer_(text_, shown_.fontSize));
        last_ = {text_, *known, true};
    }
    const QSize caption = last_.size;
    const QSize inner = inner_();
    // Example: inner height 20 and caption height 13 give a top of 10 - 6 - 4 = 0.
    const int top = inner.height() / 2 - caption.height() / 2 - CaptionRaise;
    int left = inner.width() / 2 - caption.width() / 2;
    if (alignment == Left)
        left = 0;
    else if (alignment == Right)
        left = inner.width() - caption.width() - RightMargin;
    shown_.captionAt = {left, top};
}

void PercentBarModel::SetPercent(double percent)
{
    // A percentage that is no number fills nothing and reads 0%.
    percent_ = std::isfinite(percent) ? percent : 0;
    UpdateFill();
    Changed(QStringLiteral("Percent"));
}

double PercentBarModel::Percent()
{
    UpdateFill();
    return percent_;
}

void PercentBarModel::SetText(const QString& text)
{
    text_ = text;
    // Alignment() applies here, while Resized passes Centre, so after a resize the caption stays
    // centred until the text is next written or read.
    ApplyText(Alignment());
    Changed(QStringLiteral("Text"));
}

QString PercentBarModel::Text()
{
    ApplyText(Alignment());
    return text_;
}

void PercentBarModel::SetFloodColor(std::uint32_t color)
{
    // The stored value and Shown are updated together, so the next paint needs no read first.
    floodColor_ = shown_.floodColor = color;
    Changed(QStringLiteral("FloodColor"));
}

std::uint32_t PercentBarModel::FloodColor() { return shown_.floodColor = floodColor_; }

void PercentBarModel::SetFontColor(std::uint32_t color)
{
    fontColor_ = shown_.fontColor = color;
    Changed(QStringLiteral("FontColor"));
}

std::uint32_t PercentBarModel::FontColor() { return shown_.fontColor = fontColor_; }

void PercentBarModel::SetFontSize(int size)
{
    fontSize_ = shown_.fontSize = size;
    Changed(QStringLiteral("FontSize"));
}

int PercentBarModel::FontSize() { return shown_.fontSize = fontSize_; }

void PercentBarModel::SetBackColor(std::uint32_t color)
{
    backColor_ = shown_.backColor = color;
    Changed(QStringLiteral("BackColor"));
}

std::uint32_t PercentBarModel::BackColor() { return shown_.backColor = backColor_; }

void PercentBarModel::SetAlignment(int alignment)
{
    alignment_ = InRange(alignment) ? alignment : Defaults::Alignment;
    Changed(QStringLiteral("Alignment"));
}

int PercentBarModel::Alignment() const { return InRange(alignment_) ? alignment_ : Defaults::Alignment; }

void PercentBarModel::SetEnabled(bool enabled)
{
    enabled_ = enabled;
    Changed(QStringLiteral("Enabled"));
}

void PercentBarModel::ReadProperties(const QVariantMap& saved)
{
    auto get = [&](const char* key, const auto& fallback) { return saved.value(QString::fromLatin1(key), fallback); };
    // Each key falls back to its default; a stored percent that is not finite reads as 0, as in
    // SetPercent.
    percent_ = get("Percent", Defaults::Percent).toDouble();
    if (!std::isfinite(percent_))
        percent_ = 0;
    text_ = get("Text", Defaults::Text).toString();
    floodColor_ = get("FloodColor", Defaults::FloodColor).toUInt();
    fontColor_ = get("FontColor", Defaults::FontColor).toUInt();
    fontSize_ = get("FontSize", Defaults::FontSize).toInt();
    backColor_ = get("BackColor", Defaults::BackColor).toUInt();
    alignment_ = get("Alignment", Defaults::Alignment).toInt();
    enabled_ = get("Enabled", Defaults::Enabled).toBool();
}

QVariantMap PercentBarModel::SaveProperties() const
{
    QVariantMap saved;
    auto put = [&](const char* key, const auto& value, const auto& fallback) {
        // Each value is compared with its default in its own type, and an out-of-range Alignment
        // read from the map is saved as it stands.
        if (value != fallback)
            saved.insert(QString::fromLatin1(key), value);
    };
    put("Percent", percent_, Defaults::Percent);
    put("Text", text_, Defaults::Text);
    put("FloodColor", floodColor_, Defaults::FloodColor);
    put("FontColor", fontColor_, Defaults::FontColor);
    put("FontSize", fontSize_, Defaults::FontSize);
    put("BackColor", backColor_, Defaults::BackColor);
    put("Alignment", alignment_, Defaults::Alignment);
    put("Enabled", enabled_, Defaults::Enabled);
    return saved;
}

} // namespace quilo
