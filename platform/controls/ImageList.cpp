/*
 * Keeps pictures in a vector and finds them by a linear, case-sensitive key search, which adding
 * and the raising lookup both build on.
 */
#include "orlan/controls/ImageList.h"

#include "orlan/value/RuntimeError.h"

namespace orlan::controls {

// Only non-empty keys must be unique; several images may have an empty one. The returned reference
// points into the vector, so a later Add can invalidate it.
ListImage& ImageList::Add(const std::string& key, const Picture& picture) {
    if (!key.empty() && Find(key))
        throw RuntimeError(kErrorKeyNotUnique, kCommonControlsSource, "Key is not unique in collection");
    images_.push_back(ListImage{key, picture, {}});
    return images_.back();
}

ListImage* ImageList::Find(const std::string& key) {
    for (auto& image : images_)
        if (image.key == key) return &image;
    return nullptr;
}

const ListImage* ImageList::Find(const std::string& key) const {
    for (const auto& image : images_)
        if (image.key == key) return &image;
    return nullptr;
}

ListImage& ImageList::Item(const std::string& key) {
    if (ListImage* image = Find(key)) return *image;
    throw RuntimeError(kErrorElementNotFound, kCommonControlsSource, "Element not found");
}

}  // namespace orlan::controls
