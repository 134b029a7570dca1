// The product controller's parameter registration.
#include "product/cc_lissor_controller.h"

#include "product/cc_lissor_params.h"

namespace qeb::cc_lissor
{

Steinberg::tresult CcLissorController::defineParameters()
{
    return addDeclaredParameters(kParamTable, kParamCount);
}

} // namespace qeb::cc_lissor
