// The view factory of ControllerBaseT: the editor a product names, for the view type "editor" only.
#include "framework/controller/controller_base_t.h"

#include "public.sdk/source/common/pluginview.h"

#include <gtest/gtest.h>

namespace kiv::test
{
namespace
{

// Declared ahead because the editor holds a pointer to its product while the product names the
// editor as a type.
class EditorProduct;

// Keeps the controller it was built with, so the test can check that the factory passed the right
// one.
struct ProbeEditor : Steinberg::CPluginView
{
    explicit ProbeEditor(EditorProduct* owner) : owner(owner) {}
    EditorProduct* owner;
};

// The nested name `Editor` is all a product supplies; createView comes from the base.
class EditorProduct : public ControllerBaseT<EditorProduct>
{
public:
    using Editor = ProbeEditor;
};

// Without an `Editor` name the base must still compile, and createView answers null.
class NoEditorProduct : public ControllerBaseT<NoEditorProduct>
{
};

TEST(ControllerView, CreatesTheNamedEditorForTheViewTypeEditorOnly)
{
    auto controller = Steinberg::owned(new EditorProduct);
    Steinberg::IPlugView* view = controller->createView("editor");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(static_cast<ProbeEditor*>(static_cast<Steinberg::CPluginView*>(view))->owner, controller.get());
    // The caller owns the reference that createView returned.
    view->release();

    // Case variants, a longer name, a prefix and the empty string: the match is exact.
    for (const char* name : {"Editor", "EDITOR", "editor2", "edit", ""})
        EXPECT_EQ(controller->createView(name), nullptr) << name;
    EXPECT_EQ(controller->createView(nullptr), nullptr);
}

TEST(ControllerView, AProductWithoutAnEditorHasNoView)
{
    auto controller = Steinberg::owned(new NoEditorProduct);
    EXPECT_EQ(controller->createView("editor"), nullptr);
}

} // namespace
} // namespace kiv::test
