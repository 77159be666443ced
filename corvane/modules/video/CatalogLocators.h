// Where the active signal of a "MMEM:SIGN:ACT?" reply sits in the catalogues read at opening.
//
// A test signal is reported as "/<format>/<set>/<file>" and a frame picture as
// "/../PICTURE/<folder>/<file>", names exactly as the listings gave them. Every level must
// be found by exact comparison; a missing separator or a name not in the tree finds nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "corvane/modules/video/CatalogRecords.h"
#include "corvane/modules/video/VideoFormats.h"

namespace corvane {

// The file must end in ".cmp" or ".pic" (any case).
std::optional<SignalLocation> LocateSignal(std::string_view reply, const SignalTree& tree);

// Replies of 21 characters or fewer are refused before any name is looked at.
std::optional<PictureLocation> LocatePicture(std::string_view reply, const PictureCatalog& catalog);

// The format folder named `name` in the tree, -1 when the catalogue has none.
int LocateFormatFolder(const SignalTree& tree, std::string_view name);

// A frame picture is reported without a format: the output's standard (`standard`, its row in
// the model's format table, null when the module answered one the table lacks) says which
// format the output runs. `folder` is that format's folder in the tree, -1 when the catalogue
// has none; `name` the format's name even then, so that what follows the format (the timing
// limits above all) follows the output and not whatever folder comes first.
struct StandardFormat {
    int folder = -1;
    std::string name;
};
StandardFormat LocateStandardFormat(const SignalTree& tree, const VideoFormat* standard);

}  // namespace corvane
