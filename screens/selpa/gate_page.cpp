// The one page of the GATE participation screen: line A-1, the box with which the LEA certifies
// that its GATE plan is approved and that it takes part. The Tag "chk" binds the box's state
// (1 ticked, 0 clear) to the column GateParticipation.
#include "screens/selpa/gate_screen.h"

namespace corvanta::screens {

namespace {
const char* const kCertification =
    "By checking the box at A-1, the submitting LEA hereby certifies that its GATE plan has been approved by the "
    "State Board of Education and it is participating in the GATE program consistent with the approved plan";
}

PageSpec gateParticipationPage() {
    PageSpec page;
    page.className = "ctlGate_1";
    page.canvasWidth = 7800;
    page.canvasHeight = 2220;
    page.labels.push_back({"lblFields", kCertification, 180, 540, 5445, 900, LabelStyle::Caption, kCertification});
    page.labels.push_back({"lblFields1", "A-1", 6585, 540, 600, 300, LabelStyle::LineNumber, {}});
    FieldSpec box;
    box.name = "txtGateParticipation";
    box.kind = FieldKind::Check;
    box.left = 7320;
    box.top = 540;
    box.width = 255;
    box.height = 255;
    box.tabIndex = 1;
    box.tag = "chk";
    box.toolTip = std::string(kCertification) + ":";
    page.fields.push_back(box);
    return page;
}

}  // namespace corvanta::screens
