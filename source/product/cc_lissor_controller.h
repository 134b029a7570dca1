// qeb::cc_lissor::CcLissorController: the product's edit controller; it only declares the four parameters.
#pragma once

#include "framework/controller_base_t.h"

namespace qeb::cc_lissor
{

class CcLissorController : public kiv::ControllerBaseT<CcLissorController>
{
public:
    // Registers the product's declaration table; pass-through stays on, so "Target CC" is a plain parameter.
    Steinberg::tresult defineParameters() override;
};

} // namespace qeb::cc_lissor
