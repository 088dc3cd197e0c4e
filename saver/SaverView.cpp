/*
 * Runs the screen savers on the main window. The chicken saver draws into the screen area's
 * picture on a timer. The mask saver shows a child widget that ORs a colour over the area below
 * the header. ApplyGuiOptions records the stored choice at start-up, while ApplyChoice records
 * OK's choice and shows it at once when the run is paused. RunStarting, Paused and Released switch
 * the timer and the tint as the run state changes. fullRestore_ makes the next Tick put back the
 * whole background, and each flock rebuild or resume sets it.
 */
#include "saver/SaverView.h"

#include "core/SharedState.h"
#include "core/Shell.h"
#include "platform/Colors.h"
#include "platform/Picture.h"

#include <QPaintEvent>
#include <QPainter>

namespace quilo {

namespace {
// The tint begins below this many pixels, the same height as Flock::HeaderHeight.
constexpr int HeaderHeight = 33;
// Flocks of up to this many chickens get one repaint per square in Tick; larger ones get one
// bounding repaint.
constexpr std::size_t FewChickens = 32;
} // namespace

MaskShape::MaskShape(QWidget* host) : QWidget(host)
{
    setObjectName("InGuiShape");
    // Clicks pass through the tint to whatever lies beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
}

void MaskShape::SetColor(std::uint32_t bgr)
{
    // Setting the same colour again causes no repaint.
    if (bgr == bgr_)
        return;
    bgr_ = bgr;
    update();
}

void MaskShape::paintEvent(QPaintEvent* event)
{
    // Merge pen: each pixel beneath becomes its colour ORed with the fill.
    QPainter p(this);
    // The painted colour is source OR destination, so the fill tints what lies beneath without
    // replacing it.
    p.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
    p.fillRect(event->rect(), ColorFromBgr(bgr_));
}

Savers::Savers(SharedState& state, ScreenArea& area, QWidget* host, Sprites sprites, Background background)
    : state_(state), area_(area), host_(host), sprites_(std::move(sprites)), background_(std::move(background)),
      shape_(new MaskShape(host)), timer_(1, [this] { Tick(); })
{
    // Lowering it to the bottom of the host's children keeps the host's other child widgets drawn
    // above the tint.
    shape_->lower();
    LayOut();
}

Savers::~Savers() = default;

bool Savers::IsPaused() const { return state_.GetRunState() == RunState::Paused; }

bool Savers::TintShown() const { return shape_->isVisible(); }

void Savers::LayOut() { shape_->setGeometry(0, HeaderHeight, host_->width(), host_->height() - HeaderHeight); }

void Savers::ApplyGuiOptions(const GuiOptions& o)
{
    switch (o.Kind()) {
    case SaverKind::Chicken:
        kind_ = SaverKind::Chicken;
        chickenCount_ = o.chickenCount;
        backwards_ = o.backwards;
        ReDoChickens();
        break;
    case SaverKind::Puzzle:
        kind_ = SaverKind::Puzzle;
        puzzle1_ = o.puzzle1;
        puzzle2_ = o.puzzle2;
        break;
    case SaverKind::Mask:
        kind_ = SaverKind::Mask;
        shape_->SetColor(o.MaskColor());
        break;
    case SaverKind::None:
        break;
    }
}

void Savers::ApplyChoice(const GuiOptions& o)
{
    switch (o.Kind()) {
    case SaverKind::Chicken:
        kind_ = SaverKind::Chicken;
        chickenCount_ = o.chickenCount;
        backwards_ = o.backwards;
        ReDoChickens();
        shape_->hide();
        if (IsPaused()) {
            fullRestore_ = true;
            timer_.SetEnabled(true);
        }
        break;
    case SaverKind::Puzzle:
        kind_ = SaverKind::Puzzle;
        puzzle1_ = o.puzzle1;
        puzzle2_ = o.puzzle2;
        shape_->hide();
        break;
    case SaverKind::Mask:
        kind_ = SaverKind::Mask;
        shape_->SetColor(o.MaskColor());
        if (IsPaused()) {
            // The chickens are cleared and the background copy is put back first, so the tint ORs
            // over the plain screen.
            area_.ClearDrawing();
            area_.RestoreBackgroundCopy();
            shape_->show();
            area_.Refresh();
        }
        break;
    case SaverKind::None:
        kind_ = SaverKind::None;
        shape_->hide();
        if (IsPaused()) {
            area_.ClearDrawing();
            area_.Refresh();
        }
        break;
    }
}

void Savers::SetMaskColor(std::uint32_t bgr) { shape_->SetColor(bgr); }

void Savers::ReDoChickens()
{
    // The count is read from the text only here, so a text with no leading digits gives an empty
    // flock.
    flock_.ReDo(ChickenCountOf(chickenCount_), backwards_, host_->width(), host_->height());
    // Every chicken has moved, so the old squares no longer cover what was drawn; the next tick
    // has to restore everything.
    fullRestore_ = true;
}

void Savers::RunStarting()
{
    shape_->hide();
    // While the run plays no saver is shown; a chicken flock is rebuilt so the next pause starts
    // afresh.
    timer_.SetEnabled(false);
    if (kind_ == SaverKind::Chicken)
        ReDoChickens();
}

void Savers::Paused()
{
    if (kind_ == SaverKind::Chicken || kind_ == SaverKind::Puzzle) {
        fullRestore_ = true;
        timer_.SetEnabled(true);
    } else if (kind_ == SaverKind::Mask) {
        shape_->show();
    }
}

void Savers::Released()
{
    shape_->hide();
    timer_.SetEnabled(false);
}

void Savers::Tick()
{
    // The busy flag is set for the duration of the tick and cleared again at its end.
    state_.SetBusy(&BusyFlags::saver, true);
    const Picture* sprites = sprites_();
    // With sprites or background missing nothing is drawn and fullRestore_ stays set, so the first
    // tick that has both restores the whole area.
    if (kind_ == SaverKind::Chicken && sprites) {
        if (const Picture* background = background_()) {
            // A few chickens repaint their own squares; a big flock one
            // rectangle round them all, which the window merges far faster.
            const std::size_t n = flock_.Chickens().size();
            const bool few = n <= FewChickens;
            QRect bounds;
            dirty_.clear();
            flock_.Tick(area_.Drawing(), *background, sprites, fullRestore_, [&](const QRect& r) {
                if (few)
                    dirty_.push_back(r);
                else
                    bounds |= r;
            });
            // Only a small flock without a full restore reports exactly 2n squares: three chickens
            // give six. A full restore reports the whole area once and goes through the plain loop
            // below.
            if (dirty_.size() == 2 * n) {
                // Each chicken's old square (the first n) and new one (the
                // next n) overlap after a step: one rectangle round both is
                // one repaint, not two.
                for (std::size_t i = 0; i < n; ++i) {
                    const QRect& before = dirty_[i];
                    const QRect& after = dirty_[n + i];
                    if (before.intersects(after)) {
                        host_->update(before | after);
                    } else {
                        host_->update(before);
                        host_->update(after);
                    }
                }
            } else {
                for (const QRect& r : dirty_)
                    host_->update(r);
            }
            // A large flock gives one repaint of the rectangle round every old and new square.
            if (!bounds.isNull())
                host_->update(bounds);
            // Later ticks only put the background back under the chickens.
            fullRestore_ = false;
        }
    }
    state_.SetBusy(&BusyFlags::saver, false);
}

} // namespace quilo
