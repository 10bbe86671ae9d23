#pragma once
// The geometric alignment guides that the figure commands show while they are picked:
// armed with the command's context for the page's areas, ended with the figure.

namespace vorn {

class TDCCommandProcessor;

void ArmAlignment(TDCCommandProcessor& command);
void EndAlignment(TDCCommandProcessor& command);

}  // namespace vorn
