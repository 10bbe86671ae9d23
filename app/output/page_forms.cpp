/*
 * While pages are being sent to the integration partner, a form id is swapped for one of three
 * partner form ids; otherwise it comes back unchanged. The two universal forms are matched first,
 * and any other id is decided by a setting.
 */
#include "app/output/page_forms.h"

#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "app/model/sketch_form_layout.h"

namespace vorn {

namespace {

constexpr std::int32_t kPartnerFullPage = 32768;
constexpr std::int32_t kPartnerStaticPage = 8192;
constexpr std::int32_t kPartnerStandardPage = 16384;

}  // namespace

std::int32_t FormIdForLoading(std::int32_t id, const PartnerRendering& partner,
                              const ProgramState& state) {
  if (!partner.IntegrationSending) return id;
  if (id == UniversalFullPageFormId()) return kPartnerFullPage;
  if (id == UniversalStandardPageFormId())
    return partner.IntegrationPartnerClassName == "Static" ? kPartnerStaticPage
                                                           : kPartnerStandardPage;
  // The id itself no longer matters here, and the result is 32768 or 8192; 16384 comes only from
  // the universal standard form.
  return state.VornwinRegistry->Integer(setting::printing::InitialFormID) ==
                 UniversalFullPageFormId()
             ? kPartnerFullPage
             : kPartnerStaticPage;
}

}  // namespace vorn
