// qeb::cc_lissor::CcLissorController: the product's edit controller; it only declares the four parameters.
#pragma once

#include "framework/controller/controller_base_t.h"

namespace qeb::cc_lissor
{

class CcLissorEditor;

class CcLissorController : public kiv::ControllerBaseT<CcLissorController>
{
public:
    // The editor that the view factory makes for "editor".
    using Editor = CcLissorEditor;

    // Registers the product's declaration table; pass-through stays on, so "Target CC" is a plain parameter.
    Steinberg::tresult defineParameters() override;
};

} // namespace qeb::cc_lissor

// The view factory makes the editor wherever a controller is made, so the editor's class is complete here.
#include "product/cc_lissor_editor.h"
