#include "common/DVarGlob.h"

double ViewXTop = 0, ViewXBottom = 0, ViewYRight = 0, ViewYLeft = 0;
double SheetXTop = 0, SheetXBottom = 0, SheetYRight = 0, SheetYLeft = 0;
long double ViewScale = 0;
double ScaleDenominator = 0;
long double PrintFactor = 0;
long double DeviceFactor = 0;
uint8_t ScaleFamily = 0;
int32_t SheetScale = 0;
std::string SheetNomenclature;

ROrn ActiveOrn;
uint8_t CoordKind = 0;
uint8_t CoordUnits = 0;
double AxialMeridian = 0;
std::array<uint8_t, 48> OrRecord{};
TOrnPts ImageControlPoints{};
TOrnPts GroundControlPoints{};
uint8_t VectorizerMode = 0;

int32_t CurrentCode = -1;
uint8_t CurrentKind = 0;
uint8_t CurrentShape = 0;
TColor CurrentPenColor = 0;
uint8_t CurrentPenStyle = 0;
int32_t CurrentPenWidth = 0;
TColor CurrentBrushColor = 0;
uint8_t CurrentBrushStyle = 0;
int32_t CurrentLayer = -1;
std::string CurrentFontName = "Times New Roman";
uint8_t CurrentFontSize = 8;
TColor CurrentFontColor = clBlack;
uint8_t CurrentBold = 0;
uint8_t CurrentItalic = 0;
int32_t NewStartNode = 0;
int32_t NewEndNode = 0;

int32_t LastObjectNumber = -1;
int32_t NodeCount = -1;
TSk ChosenCodes;
uint8_t AreaOutlineOnly = 0;
int32_t ProgressPercent = 0;

TDn WorkPoints;
TNn ScreenPoints;
TNn ScreenPoints2;
TNn ScreenPoints3;
TXY CurrentVertex;

std::string ProgramFolder;
std::string SemanticsFileName;
std::string SignTableFileName;
std::string ChosenLayerName;
std::string RegionName, DistrictName, FarmName;
std::string RegionFolder, DistrictFolder, AreaTableFileName;
int32_t RegionIndex = 0, DistrictIndex = 0, FarmIndex = 0;
double TypedArea = 0;
double RectSignWidth = 0, RectSignHeight = 0;
uint8_t ExportKind = 0, ExportColor = 0;
uint8_t RubberShape = 0;
TGps GpsPoints;

void ResetDVarGlob()
{
    ViewXTop = ViewXBottom = ViewYRight = ViewYLeft = 0;
    SheetXTop = SheetXBottom = SheetYRight = SheetYLeft = 0;
    ViewScale = 0;
    ScaleDenominator = 0;
    PrintFactor = 0;
    DeviceFactor = 0;
    ScaleFamily = 0;
    SheetScale = 0;
    SheetNomenclature.clear();
    ActiveOrn = ROrn{};
    CoordKind = 0;
    CoordUnits = 0;
    AxialMeridian = 0;
    OrRecord.fill(0);
    ImageControlPoints = TOrnPts{};
    GroundControlPoints = TOrnPts{};
    VectorizerMode = 0;
    CurrentCode = -1;
    CurrentKind = 0;
    CurrentShape = 0;
    CurrentPenColor = 0;
    CurrentPenStyle = 0;
    CurrentPenWidth = 0;
    CurrentBrushColor = 0;
    CurrentBrushStyle = 0;
    CurrentLayer = -1;
    CurrentFontName = "Times New Roman";
    CurrentFontSize = 8;
    CurrentFontColor = clBlack;
    CurrentBold = 0;
    CurrentItalic = 0;
    NewStartNode = 0;
    NewEndNode = 0;
    LastObjectNumber = -1;
    NodeCount = -1;
    ChosenCodes.clear();
    AreaOutlineOnly = 0;
    ProgressPercent = 0;
    WorkPoints.clear();
    ScreenPoints.clear();
    ScreenPoints2.clear();
    ScreenPoints3.clear();
    CurrentVertex = TXY{};
    ProgramFolder.clear();
    SemanticsFileName.clear();
    SignTableFileName.clear();
    ChosenLayerName.clear();
    RegionName.clear();
    DistrictName.clear();
    FarmName.clear();
    RegionFolder.clear();
    DistrictFolder.clear();
    AreaTableFileName.clear();
    RegionIndex = DistrictIndex = FarmIndex = 0;
    TypedArea = 0;
    RectSignWidth = RectSignHeight = 0;
    ExportKind = ExportColor = 0;
    RubberShape = 0;
    GpsPoints.clear();
}

void InitDVarGlobDefaults()
{
    ScaleFamily = 10;
    CurrentFontName = "Times New Roman";
    CurrentBold = 0;
    CurrentItalic = 0;
    CurrentFontColor = clBlack;
    CurrentFontSize = 8;
    CurrentCode = -1;
    CurrentLayer = -1;
    LastObjectNumber = -1;
    NodeCount = -1;
    VectorizerMode = 0;
}
