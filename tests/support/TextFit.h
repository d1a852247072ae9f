#pragma once
// The text-fit check of the layout tests: every text shown under a screen fits its rectangle.

#include "engine/SceneObject.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

#include <functional>
#include <gtest/gtest.h>

namespace Pellam::test {

enum class TextFit {
    Shown,    ///< no line cut off below, none past the sides (best fit may shrink it to its minimum)
    FullSize, ///< and it fits at its own size without wrapping: a layout with room to spare
};

/// Calls `visit` on every active object under `node`, `node` included, parents first.
inline void ForEachShown(tf::Transform& node, const std::function<void(tf::SceneObject&)>& visit) {
    tf::SceneObject& object = node.gameObject();
    if (!object.activeInHierarchy()) return;
    visit(object);
    for (std::size_t i = 0; i < node.childCount(); ++i)
        ForEachShown(node.GetChild(i), visit);
}

/// Expects every shown text under `root` to fit as `fit` says; returns how many it checked.
inline int ExpectTextsFit(tf::Transform& root, TextFit fit) {
    int checked = 0;
    ForEachShown(root, [&](tf::SceneObject& object) {
        auto* text = object.GetComponent<tf::Text>();
        if (!text || text->text.empty()) return;
        ++checked;
        const glm::vec2 box = text->rectTransform().size();
        const tf::TextLayout& layout = text->layout();
        EXPECT_TRUE(layout.fits()) << object.name() << " \"" << text->text << "\" is cut off";
        EXPECT_LE(layout.widestLine, box.x + 1.0f)
            << object.name() << " \"" << text->text << "\" runs past its sides";
        if (fit == TextFit::FullSize) {
            EXPECT_LE(text->preferredWidth(), box.x + 0.5f)
                << object.name() << " \"" << text->text << "\" wraps";
            EXPECT_LE(text->preferredHeight(), box.y + 0.5f)
                << object.name() << " \"" << text->text << "\" is cut";
        }
    });
    return checked;
}

} // namespace Pellam::test
