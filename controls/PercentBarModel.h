#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QHash>
#include <QString>
#include <QVariantMap>
#include <cstdint>
#include <functional>

namespace quilo {

// The progress bar control without its widget: a bar that fills from the
// left in proportion to Percent, with a caption over it that follows Percent
// while it ends in "%". Holds the eight properties as stored, and what is
// shown, which a property's write or read brings up to date with the stored
// value (so reading Percent after a resize refills the bar at the new
// width). All sizes in pixels.
class PercentBarModel {
public:
    // Size of a caption in the bar's bold font at a point size.
    using CaptionMeasurer = std::function<QSize(const QString& text, int pointSize)>;
    // The control's inner size now; asked at every update, so a bar resized
    // before it was ever shown fills by its real width.
    using SizeSource = std::function<QSize()>;

    struct Defaults {
        static constexpr double Percent = 0;
        static inline const QString Text = QStringLiteral("0%");
        static constexpr std::uint32_t FloodColor = 0xFF0000; // blue
        static constexpr std::uint32_t FontColor = 0xC000;    // green 192
        static constexpr int FontSize = 8;
        static constexpr std::uint32_t BackColor = 0x80000012; // the system's button text
        static constexpr int Alignment = 1;
        static constexpr bool Enabled = true;
    };
    enum Alignment { Left = 0, Centre = 1, Right = 2 };

    // What the widget draws.
    struct Shown {
        int floodCount = 0; // filled pixel columns 0 .. floodCount - 1
        std::uint32_t floodColor = Defaults::FloodColor;
        QString caption = Defaults::Text;
        QPoint captionAt; // top-left
        std::uint32_t fontColor = Defaults::FontColor;
        int fontSize = Defaults::FontSize;
        std::uint32_t backColor = Defaults::BackColor;
        bool enabled = Defaults::Enabled;
        bool operator==(const Shown&) const = default;
    };

    PercentBarModel(CaptionMeasurer measurer, SizeSource inner);

    // After a resize: the caption is placed centred, whatever Alignment says.
    void Resized();

    // Each write stores, applies and reports the change (so the container
    // saves it); each read applies the stored value, then returns it.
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
    // A value outside 0..2 is stored, and read, as 1.
    void SetAlignment(int alignment);
    int Alignment() const;
    // Stored only: the control's enabled state follows it at creation.
    void SetEnabled(bool enabled);
    bool Enabled() const { return enabled_; }

    // Reads the saved properties, each key absent taking its default; stored
    // without being applied.
    void ReadProperties(const QVariantMap& saved);
    // The properties to save; as in any form description, a value equal to
    // its default is left out.
    QVariantMap SaveProperties() const;

    // Called with the property's key after every write.
    std::function<void(const QString& key)> propertyChanged;

    const Shown& State() const { return shown_; }
    QRect FillRect() const { return {0, 0, shown_.floodCount, inner_().height()}; }
    QRect CaptionRect() const { return {shown_.captionAt, measurer_(shown_.caption, shown_.fontSize)}; }

    // Room right of a right-aligned caption.
    static constexpr int RightMargin = 60;
    // The caption sits this much above the middle: 60 twips.
    static constexpr int CaptionRaise = 4;
    // Fill columns are 16-bit counted; columns past the edge are not seen anyway.
    static constexpr int MaxFloodCount = 32767;

private:
    void UpdateFill();
    void ApplyText(int alignment);
    void Changed(const QString& key);

    CaptionMeasurer measurer_;
    SizeSource inner_;
    Shown shown_;
    double percent_ = Defaults::Percent;
    QString text_ = Defaults::Text;
    std::uint32_t floodColor_ = Defaults::FloodColor;
    std::uint32_t fontColor_ = Defaults::FontColor;
    int fontSize_ = Defaults::FontSize;
    std::uint32_t backColor_ = Defaults::BackColor;
    int alignment_ = Defaults::Alignment;
    bool enabled_ = Defaults::Enabled;
    // Captions measured at the font size in use: a progress run sets the
    // same "45%" for hundreds of files and the same 101 captions run after
    // run, and measuring text is the costly part. Other texts may come in
    // any number, so the table starts afresh once it is full.
    static constexpr qsizetype MaxMeasured = 128;
    QHash<QString, QSize> measured_;
    int measuredFontSize_ = 0;
    struct Last {
        QString text;
        QSize size;
        bool valid = false;
    } last_;
    // The last whole percentage shown as a caption, and its text.
    struct Caption {
        double whole = 0;
        QString text;
        bool valid = false;
    } caption_;
};

} // namespace quilo
