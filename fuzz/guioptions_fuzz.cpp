// The GuiOptions line as start-up applies it: any text parses, the flock it
// asks for is capped, colours stay bytes, the flock steps without leaving
// its wrapping rules, and the line OK would write reads back the same.
// fuzz-runs: 150000
#include "FuzzSupport.h"
#include "saver/Flock.h"
#include "saver/GuiOptions.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace quilo;
using fuzz::Check;

namespace {
// A fixed sequence, so every run of an input is the same.
double Sequence()
{
    static std::uint32_t x = 1;
    x = x * 1103515245u + 12345u;
    return double(x >> 8) / double(1u << 24);
}

// The target keeps its flocks small; the cap itself is checked on the count.
constexpr int FlockCap = 64;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const GuiOptions o = GuiOptions::Parse(line);
    for (int c : {o.red, o.green, o.blue})
        Check(c >= 0 && c <= 255);
    const int count = ChickenCountOf(o.chickenCount);
    Check(count >= 0 && count <= MaxChickens);

    if (o.Kind() == SaverKind::Chicken) {
        constexpr int W = 593, H = 454;
        Flock flock(Sequence);
        flock.ReDo(count < FlockCap ? count : FlockCap, o.backwards, W, H + 33);
        for (int tick = 0; tick < 3; ++tick) {
            flock.Step(W, H);
            for (const Chicken& c : flock.Chickens()) {
                Check(c.pose < 4);
                Check(c.dy >= 1 && c.dy <= 10 && c.dx != 0 && c.dx >= -10 && c.dx <= 10);
                // The edge rules hold the old step inside; a change of
                // course after them can carry a chicken one step further.
                Check(c.x >= -20 && c.x <= W + 20);
                Check(c.y >= 20 && c.y <= H + 20);
            }
        }
    }

    const GuiOptions again = GuiOptions::Parse(o.Line());
    Check(again.Line() == o.Line());
    Check(again.Kind() == o.Kind() && again.mouseOn == o.mouseOn && again.backwards == o.backwards);
    Check(again.MaskColor() == o.MaskColor());
    return 0;
}
