// Grid layout files, as forms save and users keep them: a file that reads
// goes into a grid, and what the grid then saves reads back into a grid
// that saves the same file.
#include <fstream>
#include <iterator>

#include "orlan/fuzz/FuzzTarget.h"
#include "orlan/grid/GridLayout.h"

namespace {

std::string Saved(const orlan::grid::Grid& grid) {
    const auto file = orlan::fuzz::InputFile({}, ".lyt");
    grid.SaveLayout(file.string());
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orlan::grid;
    GridLayout layout;
    if (!orlan::fuzz::Refusable([&] { layout = ParseLayoutText(orlan::fuzz::TextOf(data, size), "fuzz.lyt"); }))
        return 0;
    Grid grid;
    grid.ApplyLayout(layout);
    LayoutText(grid.Layout());
    GridText(grid);
    const std::string saved = Saved(grid);
    Grid again;
    again.ApplyLayout(ParseLayoutText(saved, "saved.lyt"));
    orlan::fuzz::Require(Saved(again) == saved, "a saved layout reads back as it was");
    return 0;
}
