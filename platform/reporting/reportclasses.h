#pragma once
// Registers the engine's band and control classes with the class registry, so form
// texts and layout files can create them by name.
namespace reporting {

/// Registers Report, Band, ChildBand, GroupBand, SubDetail, Label, DataText, Shape, Image
/// and Barcode; calling it again changes nothing.
void registerReportClasses();

} // namespace reporting
