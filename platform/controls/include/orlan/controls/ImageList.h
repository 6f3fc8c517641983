#pragma once

#include <string>
#include <vector>

#include "orlan/controls/Picture.h"

namespace orlan::controls {

// Error numbers of the common controls.
inline constexpr long kErrorElementNotFound = 35601;
inline constexpr long kErrorKeyNotUnique = 35602;
inline constexpr long kErrorImageListNotInitialised = 35613;
inline constexpr const char* kCommonControlsSource = "MSComctlLib";

// One picture of an image list, with its key and a tag of the caller's.
struct ListImage {
    std::string key;
    Picture picture;
    std::string tag;
};

// Pictures by key, in the order added. Keys compare as written.
class ImageList {
public:
    // Adds a picture; a key already there raises 35602.
    ListImage& Add(const std::string& key, const Picture& picture);
    // The image under the key, or null.
    ListImage* Find(const std::string& key);
    const ListImage* Find(const std::string& key) const;
    // The image under the key; raises 35601 when there is none.
    ListImage& Item(const std::string& key);
    const std::vector<ListImage>& Images() const { return images_; }
    std::size_t Count() const { return images_.size(); }
    void Clear() { images_.clear(); }

    // The size the pictures are shown at, in pixels; 0 takes the first picture's.
    int ImageWidth = 0;
    int ImageHeight = 0;

private:
    std::vector<ListImage> images_;
};

}  // namespace orlan::controls
