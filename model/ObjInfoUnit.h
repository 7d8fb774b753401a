#pragma once
// Around the current object: the semantics chosen in the main window's
// semantics box as the drawing settings of the next objects, a one-glance
// description of the current object in the two status bars, and its length
// and area in plane metres, also on maps kept in geographic coordinates.

// The entry chosen in ComboBox1 (its line of RichEdit1) becomes the current
// drawing settings: code, pen colour, pen width, pen style, brush style and
// brush colour. Nothing chosen: "Семантика не выбрана"; a line whose fields
// are not numbers: a message naming it; in both cases nothing changes.
void SelectSemantics();

// Writes the current object into the status bars: StatusBar1 panel 4 its
// classifier name (with its group's name) and code, panel 5 its length, or
// its area in hectares and perimeter, panel 3 its label (the elevation for
// the contour-elevation codes 2131..2135, 2137..2139); StatusBar2 panel 1 its
// characteristics, 2 its layer, 3 its number, 4 kind, shape and vertex count.
// The area goes to the main window's MeasuredValue, in hectares. Panels 4 and
// 5 of StatusBar1 are cleared first; a code without a line in the semantics
// list (or no current object) leaves the bars without object information.
void ShowObjectInfo();

// Length of the current object's polyline (the sum of its segments) and, for
// areas (kinds 3 and 5), its area, in plane map units. 0 and 0 without a
// current object.
void MeasureObject(double& Length, double& Area);

// The same on a map in geographic coordinates: when Kind is 2 and the sheet's
// units (CoordUnits) are radians, each vertex (latitude, longitude) is taken
// to the plane by Mblxy about AxialMeridian, 500 000 m added to its easting,
// before measuring. Without a current object the outputs are not written.
void MeasureObjectGeographic(double& Length, double& Area, unsigned char Kind);
