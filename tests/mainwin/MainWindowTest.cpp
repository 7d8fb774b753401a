// The main window as it stands after start: every menu item and tool-bar
// button with its caption, hint, place and state, and the menu switches.
#include "MainWinTestSupport.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <map>
#include <set>

namespace {

// One row of the expected main menu. The rows lie in one flat list and Parent builds the tree, so
// only the order among rows with the same Parent is compared with the window. Captions are
// compared as the UTF-8 bytes that toStdString gives, so the Russian literals must stay UTF-8 in
// the compiled source.
struct TExpectedItem {
    // The Qt object name that Find looks up. It must be unique within the form, because findChild
    // gives back a single match, and EnabledStates uses it as a map key.
    const char* Name;
    const char* Parent;  // nullptr: the menu bar
    const char* Caption; // nullptr: a separator
    // The item's own flag, written down even for hidden rows. Name_CharsMenu is true here with
    // Visible false, so the test expects it to read as disabled until it is shown.
    bool Enabled;
    bool Visible;
    // True for four rows: NazShow, SemnShow, ShowCharMenu and Escale10. An action that cannot be
    // checked reads as unchecked, so false also fits plain commands, menus and separators.
    bool Checked;
    // Marks the rows whose caption SetMenuCaptions has to write. The string table test blanks
    // these captions before the call and counts them, so a changed flag also changes the number
    // expected there.
    bool FromStringTable;
};

// The main menu in order, as the user finds it after start.
const TExpectedItem ExpectedMenu[] = {
    {"FileMenu", nullptr, "Файл", true, true, false, true},
    {"OpenFile", "FileMenu", "Открыть", true, true, false, true},
    {"SaveFile", "FileMenu", "Сохранить", true, true, false, true},
    {"SaveAs1", "FileMenu", "Сохранить как...", true, true, false, true},
    {"OrnSave", "FileMenu", "Сохранить ориентировку", true, true, false, true},
    {"SaveTeorPazm", "FileMenu", "Сохранить в теоретических размерах", true, true, false, false},
    {"SaveSloysMenu", "FileMenu", "Сохранить слой", true, true, false, true},
    {"RastrBmp", "FileMenu", "Сохранить как растр (*.bmp)", true, true, false, false},
    {"Psprt", "FileMenu", "Паспорт", true, true, false, true},
    {"ExprtMenu", "FileMenu", "AutoCad", true, true, false, true},
    {"AutoCadMenu", "ExprtMenu", "Экспорт", true, true, false, true},
    {"AcadNastrSloyMenu", "ExprtMenu", "Настройка слоев", true, true, false, true},
    {"MetaFile1", "FileMenu", "MetaFile", true, true, false, true},
    {"MetaFileExprt", "MetaFile1", "Экспорт", true, true, false, true},
    {"MetaFileImport", "MetaFile1", "Импорт", true, true, false, true},
    {"MapInfoMenu", "FileMenu", "MapInfo", true, true, false, false},
    {"MapInfoExprtMenu", "MapInfoMenu", "Экспорт", true, true, false, false},
    {"MapInfoImprtMenu", "MapInfoMenu", "Импорт", false, true, false, false},
    {"PostScriptMain", "FileMenu", "Post Script", true, true, false, false},
    {"PrintEps", "PostScriptMain", "Экспорт", true, true, false, false},
    {"N5", "FileMenu", nullptr, true, true, false, false},
    {"InfoFileMenu", "FileMenu", "Информация", true, true, false, true},
    {"KonvBimMenu", "FileMenu", "Конвертировать в *.bim", false, true, false, true},
    {"ControlMenu", "FileMenu", "Контроль", true, true, false, true},
    {"FileExitMenu", "FileMenu", "Выход", true, true, false, true},
    {"RastrMenu", nullptr, "Растр", true, true, false, true},
    {"OpenRastr", "RastrMenu", "Открыть", true, true, false, true},
    {"ImageProp", "RastrMenu", "Свойства", false, true, false, true},
    {"UzelsMenu", nullptr, "Узлы", true, true, false, true},
    {"CreaUzls", "UzelsMenu", "Создать", true, true, false, true},
    {"ShowUzls", "UzelsMenu", "Показать", false, true, false, true},
    {"SaveUzls", "UzelsMenu", "Сохранить", false, true, false, true},
    {"SaveUzlsAs", "UzelsMenu", "Сохранить как...", false, true, false, true},
    {"ChangeUzl", "UzelsMenu", "Переместить", false, true, false, true},
    {"N22", "UzelsMenu", nullptr, true, true, false, false},
    {"LoadUzls1", "UzelsMenu", "Загрузить", true, true, false, true},
    {"N4", "UzelsMenu", nullptr, true, true, false, false},
    {"OtmenaUzlMenu", "UzelsMenu", "Отмена", true, true, false, true},
    {"CreaObjMenu", nullptr, "Создать объект", true, true, false, true},
    {"LineMenu", "CreaObjMenu", "Линейный", true, true, false, true},
    {"AreaObjMenu", "CreaObjMenu", "Площадной", true, true, false, true},
    {"PointMenu", "CreaObjMenu", "Точечный", true, true, false, true},
    {"FigrsMenu", "CreaObjMenu", "Фигуры", true, true, false, true},
    {"RectMenu", "FigrsMenu", "Прямоугольник", true, true, false, true},
    {"CircleMenu", "FigrsMenu", "Круг", true, true, false, true},
    {"ArcMenu", "FigrsMenu", "Дуга", true, true, false, true},
    {"N12", "CreaObjMenu", nullptr, true, true, false, false},
    {"OtmenaCrea", "CreaObjMenu", "Отмена", true, true, false, true},
    {"GrupObjMenu", "CreaObjMenu", "Отбор группы объектов", false, true, false, false},
    {"CharsMenu", nullptr, "Характеристики", true, true, false, true},
    {"CreaCharsMenu", "CharsMenu", "Создать/добавить", false, true, false, true},
    {"DeleteCharsMenu", "CharsMenu", "Удалить", false, true, false, true},
    {"CharsChangeMenu", "CharsMenu", "Корректировать", false, true, false, true},
    {"MoveCharMenu", "CharsMenu", "Переместить", false, true, false, true},
    {"ChangeFontChars", "CharsMenu", "Заменить шрифт у всех хар-к", true, true, false, true},
    {"ChangeFontOtm", "CharsMenu", "Заменить шрифт отметок", true, true, false, true},
    {"N2", "CharsMenu", nullptr, true, true, false, false},
    {"OtmenaChars", "CharsMenu", "Отмена", true, true, false, true},
    {"RedMenu", nullptr, "Редактор", true, true, false, true},
    {"DeleteObjMenu", "RedMenu", "Удалить объект", false, true, false, true},
    {"MoveObjMenu", "RedMenu", "Переместить объект", false, true, false, true},
    {"DeletePointMenu", "RedMenu", "Удалить точку", false, true, false, true},
    {"MovePoinMenu", "RedMenu", "Переместить точку", false, true, false, true},
    {"UdlineMenu", "RedMenu", "Удалить фрагмент", false, true, false, true},
    {"IsertFagmMenu", "RedMenu", "Вставить фрагмент", false, true, false, true},
    {"ChangDirection", "RedMenu", "Изменить направление", false, true, false, true},
    {"ChangeSemMenu", "RedMenu", "Изменить семантику", false, true, false, true},
    {"SloiChangeMenu", "RedMenu", "Изменить слой", false, true, false, true},
    {"zmknutMenu", "RedMenu", "Замкнуть", false, true, false, true},
    {"RazmkMenu", "RedMenu", "Разомкнуть", false, true, false, true},
    {"JointUzelMenu", "RedMenu", "Привязать конечную точку к узлу", false, true, false, true},
    {"TurnObjMenu", "RedMenu", "Вращать объект", false, true, false, true},
    {"ParallelMenu", "RedMenu", "Параллельный", false, true, false, true},
    {"DivideObjMenu", "RedMenu", "Разделить объект", false, true, false, true},
    {"SuitObjMenu", "RedMenu", "Найти следующий объект", false, true, false, true},
    {"BringToFirst", "RedMenu", "Объект на передний план", false, true, false, true},
    {"SendToLast", "RedMenu", "Объект на задний план", false, true, false, true},
    {"PiketShowMenu", "RedMenu", "Показать пикеты", false, true, false, true},
    {"ShowObjSem", "RedMenu", "Показать объекты с данной семантикой", true, true, false, false},
    {"DivPiketsMenu", "RedMenu", "Разрядить пикеты", false, true, false, true},
    {"ChangeOtmGor", "RedMenu", "Изменить отметку горизонтали", false, true, false, true},
    {"OrtoMenu", "RedMenu", "Ортогонализация объекта", false, true, false, false},
    {"ArierMenu", "RedMenu", "Шаг назад", false, true, false, false},
    {"N20", "RedMenu", nullptr, true, true, false, false},
    {"SostObjMenu", "RedMenu", "Составить объект", true, true, false, true},
    {"N10", "RedMenu", nullptr, true, true, false, false},
    {"OtmenaRedk", "RedMenu", "Отмена", true, true, false, true},
    {"Nazvania", nullptr, "Названия", true, true, false, true},
    {"CreaNazv", "Nazvania", "Создать", true, true, false, true},
    {"VyvNazv", "Nazvania", "Вывести", true, true, false, true},
    {"MoveNazv", "Nazvania", "Переместить", true, true, false, true},
    {"DelNazv", "Nazvania", "Удалить", true, true, false, true},
    {"KorrNazv", "Nazvania", "Корректировать", true, true, false, true},
    {"DisplDelet", "Nazvania", "Убрать с экрана", true, true, false, true},
    {"CopyNazMenu", "Nazvania", "Копировать название", false, true, false, false},
    {"SaveNaz", "Nazvania", "Сохранить названия", true, true, false, true},
    {"FontChangeOne", "Nazvania", "Сменить шрифт одного названия", true, true, false, true},
    {"FontChangeMenu", "Nazvania", "Сменить шрифт у всех названий", true, true, false, true},
    {"ChercheNazMenu", "Nazvania", "Поиск", true, true, false, true},
    {"CreaNKonturMenu", "Nazvania", "Создать номер контура", true, true, false, false},
    {"ShowNKonturMenu", "Nazvania", "Показывать номера контуров", true, true, false, false},
    {"ArierNazMenu", "Nazvania", "Шаг назад", false, true, false, false},
    {"N19", "Nazvania", nullptr, true, true, false, false},
    {"CancelNaz", "Nazvania", "Отмена", true, true, false, true},
    {"N23", "Nazvania", nullptr, true, true, false, false},
    {"ToolsMenu", nullptr, "Опции", true, true, false, true},
    {"PiketButton", "ToolsMenu", "Показать пикеты (все)", true, true, false, true},
    {"Bringtofront", "ToolsMenu", "Площадные вперед", true, true, false, true},
    {"SendToBack", "ToolsMenu", "Площадные в конец", true, true, false, true},
    {"GrupToFrontMenu", "ToolsMenu", "Группу объектов вперед", true, true, false, true},
    {"GrupToBackMenu", "ToolsMenu", "Группу объектов в конец", true, true, false, true},
    {"SemChangeGrup", "ToolsMenu", "Сменить семантику у группы объектов", true, true, false, true},
    {"SloyToSend", "ToolsMenu", "Слой в конец", false, true, false, true},
    {"SloyToFront", "ToolsMenu", "Слой вперед", false, true, false, true},
    {"ChangeTipObj", "ToolsMenu", "Изменить тип площадного объекта", false, true, false, true},
    {"ChangeTipObjAllMenu", "ToolsMenu", "Изменить тип всех площадных объектов", false, true, false, true},
    {"Change35Menu", "ChangeTipObjAllMenu", "Тип 3 на тип 5", true, true, false, false},
    {"Change53Menu", "ChangeTipObjAllMenu", "Тип 5 на тип 3", true, true, false, false},
    {"SplinerMenu", "ToolsMenu", "Сглаживание", false, true, false, true},
    {"SplinerOne", "SplinerMenu", "Для выбранного объекта", true, true, false, true},
    {"SplinerAll", "SplinerMenu", "Для всех объектов данного типа", true, true, false, true},
    {"N29", "SplinerMenu", nullptr, true, true, false, false},
    {"DeleteSplinerOne", "SplinerMenu", "Отменить для выбранного объекта", true, true, false, true},
    {"DeleteSplinerAll", "SplinerMenu", "Отменить для всех объектов данного типа", true, true, false, true},
    {"FillFonMain", "ToolsMenu", "Заполнение фона площадных объектов", false, true, false, true},
    {"FillFonOne", "FillFonMain", "Для выбранного объекта", true, true, false, true},
    {"FonFillOneMenu", "FillFonOne", "Залить фон без значков", true, true, false, true},
    {"ZnachkiOneMenu", "FillFonOne", "Заполнить значками", true, true, false, true},
    {"FonZnakOneMenu", "FillFonOne", "Залить фон и заполнить значками", true, true, false, true},
    {"N35", "FillFonOne", nullptr, true, true, false, false},
    {"DeleteFonOneMenu", "FillFonOne", "Убрать заполнение площади", true, true, false, true},
    {"FillFonAll", "FillFonMain", "Для всех объектов данного типа", true, true, false, true},
    {"FonFillAllMenu", "FillFonAll", "Залить фон без значков", true, true, false, true},
    {"ZnachkiAllMenu", "FillFonAll", "Заполнить значками", true, true, false, true},
    {"FonZnakAllMenu", "FillFonAll", "Залить фон и заполнить значками", true, true, false, true},
    {"N34", "FillFonAll", nullptr, true, true, false, false},
    {"DeleteFonAllMenu", "FillFonAll", "Убрать заполнение площади", true, true, false, true},
    {"N11", "ToolsMenu", nullptr, true, true, false, false},
    {"VosstanUzels", "ToolsMenu", "Восстановить узлы", true, true, false, true},
    {"TurnListMenu", "ToolsMenu", "Поворот листа", false, true, false, true},
    {"TeoretMenu", "ToolsMenu", "Привести к теоретическим размерам", true, true, false, false},
    {"MoveTrap", "ToolsMenu", "Сдвиг листа", false, true, false, true},
    {"SetkaMenu", "ToolsMenu", "Построить сетку координат", true, true, false, true},
    {"PoiskID", "ToolsMenu", "Поиск по ID", true, true, false, true},
    {"DelGrupSemMenu", "ToolsMenu", "Удалить объекты указанного типа", false, true, false, true},
    {"DeleteZnkMenu", "ToolsMenu", "Убрать заполнения точечными рисунками", true, true, false, true},
    {"Name_CharsMenu", "ToolsMenu", "Заменить название на хар-ку у отметок высот", true, false, false, false},
    {"DelConteinerMenu", "ToolsMenu", "Удалить объекты  из площади", true, true, false, false},
    {"ControlPloshMenu", "ToolsMenu", "Проверка площадных объектов", true, false, false, false},
    {"NastroMenu", nullptr, "Настройки", true, true, false, false},
    {"NazShow", "NastroMenu", "Названия карты", true, true, true, true},
    {"SemnShow", "NastroMenu", "Семантика", true, true, true, true},
    {"UzlsShow", "NastroMenu", "Показывать узлы", false, true, false, true},
    {"ShowCharMenu", "NastroMenu", "Показывать характеристики", true, true, true, true},
    {"Precision", "NastroMenu", "Точные измерения", true, true, false, true},
    {"DegreMenu", "NastroMenu", "Координаты в градусах", true, true, false, false},
    {"CursCrois", "NastroMenu", "Курсор - крест", true, true, false, true},
    {"CursDefault", "NastroMenu", "Курсор - стрелка", true, true, false, true},
    {"EshlMenu", "NastroMenu", "Масштаб", true, true, false, true},
    {"Escale5", "EshlMenu", "1:500 - 1:5000", true, true, false, true},
    {"Escale10", "EshlMenu", "1:10 000 - 1:500 000", true, true, true, true},
    {"Klsfktr", "NastroMenu", "Классификатор", true, true, false, true},
    {"MagkMap", "NastroMenu", "Карты ЛМКБ", false, true, false, false},
    {"CushesMenu", nullptr, "Слои", true, true, false, true},
    {"ShowCushes", "CushesMenu", "Показать", true, true, false, true},
    {"FormCushes", "CushesMenu", "Формировать", true, true, false, true},
    {"SloyOtkl", "CushesMenu", "Отключить/Включить", true, true, false, true},
    {"CutMapMenu", nullptr, "Вырезать карту", true, true, false, true},
    {"LassoGrn", "CutMapMenu", "Вырезать лассо", true, true, false, true},
    {"CutRectMenu", "CutMapMenu", "Вырезать прямоугольнник", true, true, false, true},
    {"DelPartMapMenu", "CutMapMenu", "Удалить вырезку карты", true, true, false, true},
    {"DivideMapMenu", "CutMapMenu", "Разделить карту", true, true, false, true},
    {"OrntMenu", nullptr, "Ориентирование", true, true, false, true},
    {"OrnPointsCrea", "OrntMenu", "Создать ориентир. точки", true, true, false, true},
    {"OrnExecute", "OrntMenu", "Выполнить ориентирование", true, true, false, true},
    {"OrnPresizMenu", "OrntMenu", "Результаты", true, false, false, true},
    {"FormObjMenu", nullptr, "Формировать объект", true, true, false, true},
    {"OtborObj", "FormObjMenu", "Отбор объектов", true, true, false, true},
    {"FormTipObj", "FormObjMenu", "Тип объекта", true, true, false, true},
    {"tip2", "FormTipObj", "линейный", true, true, false, true},
    {"tip3", "FormTipObj", "площадной", true, true, false, true},
    {"Formir", "FormObjMenu", "Сформировать общий ", true, true, false, true},
    {"SaveNewObj", "FormObjMenu", "Запомнить", false, true, false, true},
    {"DeleteOldObj", "FormObjMenu", "Убрать старые", false, true, false, true},
    {"OtkosMenu", "FormObjMenu", "Создать сложный объект", true, true, false, true},
    {"N8", "FormObjMenu", nullptr, true, true, false, false},
    {"CancelNewObj", "FormObjMenu", "Отмена", true, true, false, true},
    {"CompObjMenu", "FormObjMenu", "Создать сложный", true, false, false, true},
    {"Add1", nullptr, "Добавить", true, false, false, true},
    {"OformMenu", nullptr, "Оформление", true, true, false, true},
    {"RectCreaUsl", "OformMenu", "Создать прямоугольник", true, true, false, true},
    {"ParamUslMenu", "OformMenu", "Задать параметры", true, true, false, true},
    {"N17", "OformMenu", nullptr, true, true, false, false},
    {"ZaramOformMenu", "OformMenu", "Зарамочное", true, true, false, true},
    {"DrawMenu", nullptr, "Рисовать", true, true, false, false},
    {"RisLineMenu", "DrawMenu", "Линию", true, true, false, false},
    {"RisRectMenu", "DrawMenu", "Прямоугольник", true, true, false, false},
    {"RisRoundRectMenu", "DrawMenu", "Скруглен. прямоуг-к", true, true, false, false},
    {"RisTrianglMenu", "DrawMenu", "Треугольник", true, true, false, false},
    {"RisPentgMenu", "DrawMenu", "Пентагон", true, true, false, false},
    {"RisEllipsMenu", "DrawMenu", "Эллипс", true, true, false, false},
    {"RisArcMenu", "DrawMenu", "Дугу", true, true, false, false},
    {"MixerMenu", "DrawMenu", "Mixer", true, true, false, false},
    {"N15", "DrawMenu", nullptr, true, true, false, false},
    {"RisExitMenu", "DrawMenu", "Отмена", true, true, false, false},
    {"ColorLibMenu", nullptr, "Библиотека цветов", true, true, false, false},
    {"ColorLibButton", "ColorLibMenu", "Установить цвет", true, true, false, false},
    {"CreaLibColor", "ColorLibMenu", "Создать библиотеку цветов", true, true, false, false},
    {"TabPloshMenu", nullptr, "Таблица площадей", true, true, false, false},
    {"OpenTabMenu", "TabPloshMenu", "Открыть", true, true, false, false},
    {"SummaMenu", nullptr, "Сумма площадей", true, true, false, false},
};

// One row of the expected tool bar, in the order of the bar itself. Two rows, SpinEdit and
// ComboBox1, stand for embedded widgets and not for buttons; they count for the order, while the
// per-button checks skip them.
struct TExpectedButton {
    const char* Name;
    // Compared exactly, including spelling and trailing blanks, as in the hint of InTabButton. For
    // the two widget rows the tool tip is checked against separate literals at the end of the
    // button test.
    const char* Hint;
    const char* Caption; // shown on the button, or nullptr
    // 0 marks a plain command button. A number above 0 also means the button can be checked:
    // FindButton has 2 and must be checkable, ExitButton has 0 and must not be.
    int Group;
    bool Enabled;
    bool Visible;
};

// The tool bar, left to right.
const TExpectedButton ExpectedButtons[] = {
    {"ExitButton", "Выход", nullptr, 0, true, true},
    {"SaveButton", "Сохранить в файле", nullptr, 0, true, true},
    {"KfUv", "Увеличить", nullptr, 1, true, true},
    {"KfUm", "Уменьшить", nullptr, 0, true, true},
    {"ShowButton", "Обновить экран", nullptr, 0, true, true},
    {"FindButton", "Искать объект", nullptr, 2, true, true},
    {"BlickButton", "Мигание", nullptr, 3, false, true},
    {"ColorButton", "Изменить цвет", nullptr, 0, true, true},
    {"VectButton", "Включить/ выключить векторизатор", nullptr, 8, true, true},
    {"NachUzelButton", "Начать с узла", nullptr, 9, false, true},
    {"EndUzelButton", "Закончить на узле", nullptr, 10, true, true},
    {"PiketButton1", "По пикетам", nullptr, 11, true, true},
    {"DelLastPiket", "Удалить последний пикет", nullptr, 0, true, true},
    {"SloyShowButton", "Выбрать слой", nullptr, 0, true, true},
    {"LargeButton", "Ввести широну объекта", nullptr, 0, false, false},
    {"AreaLineButton", "Площадь линейного объекта", nullptr, 0, false, true},
    {"FontButton", "Шрифт", nullptr, 0, true, true},
    {"GeocordButton", "Координаты и расстояния", nullptr, 4, true, true},
    {"JoinMap", "Соединить карты", nullptr, 0, true, true},
    {"MoveRastrButton", "Перемещение изображения", nullptr, 5, true, true},
    {"PrintButton", "Печать", nullptr, 0, true, true},
    {"N42Button", "Коорд.углов рамки в сист. 1942", "42", 0, true, true},
    {"N63Button", "Коорд.углов рамки в сист. 1963", "63", 0, true, true},
    {"MemoryButton", "Память", "M", 0, true, true},
    {"VvodKlvtButton", "Ввод координат с клавиатуры", "XY", 0, true, true},
    {"UvelRastrButton", "Увеличить растр", "+", 0, true, false},
    {"TextButton", "Ввод текста", nullptr, 12, true, true},
    {"AboutButton", "О программе", nullptr, 0, true, true},
    {"SpinEdit", "Толщина линии", nullptr, 0, true, true},
    {"ComboBox1", "Семантика", nullptr, 0, true, true},
    {"InTabButton", "Занести в  таблицу ", "P", 0, true, true},
    {"SummaButton", "Начать суммирование площадей", nullptr, 13, true, true},
    {"MetaPlusButton", "Увеличить MetaFile", nullptr, 0, false, true},
    {"MetaMinusButton", "Уменишить MetaFile", nullptr, 0, false, true},
};

// The items of the object-editing switch.
const std::set<std::string> ObjectItems = {
    "DeleteObjMenu", "MoveObjMenu", "DeletePointMenu", "MovePoinMenu", "UdlineMenu", "IsertFagmMenu",
    "ChangDirection", "ChangeSemMenu", "SloiChangeMenu", "zmknutMenu", "RazmkMenu", "JointUzelMenu",
    "TurnObjMenu", "ParallelMenu", "DivideObjMenu", "SuitObjMenu", "BringToFirst", "SendToLast",
    "PiketShowMenu", "DivPiketsMenu", "ChangeOtmGor", "LargeButton", "AreaLineButton", "CreaCharsMenu",
    "DeleteCharsMenu", "CharsChangeMenu", "MoveCharMenu", "DelGrupSemMenu", "ChangeTipObj", "FillFonMain",
    "ChangeTipObjAllMenu", "SplinerMenu", "OrtoMenu",
};
// The items of the node switch. Four of them sit in UzelsMenu, but UzlsShow belongs to NastroMenu,
// so the switch reaches across two menus. All five start disabled, which is why a change in their
// state means they were enabled.
const std::set<std::string> NodeItems = {"ShowUzls", "SaveUzls", "SaveUzlsAs", "ChangeUzl", "UzlsShow"};

// A menu item or button by its name; a menu of the seam by its menu's name.
QAction* Find(const TForm1& form, const std::string& name)
{
    // Actions are tried before menus, so a name carried by both gives the action. The form is
    // const here, but findChild returns a pointer to a non-const object, and tests use it to
    // change texts and states.
    if (auto* a = form.findChild<QAction*>(QString::fromStdString(name))) return a;
    // A menu is represented by its menuAction, which carries its caption, enabled and visible
    // state. Callers can therefore treat items and submenus alike, and get back to the menu
    // through menu().
    if (auto* m = form.findChild<QMenu*>(QString::fromStdString(name))) return m->menuAction();
    return nullptr;
}

// Every action's enabled state, by name.
std::map<std::string, bool> EnabledStates(const TForm1& form)
{
    // A snapshot of plain values, so it stays as it was while the form changes, and two snapshots
    // can be compared whole with ==.
    std::map<std::string, bool> states;
    // Each menu row, separators included, must resolve to an action, since the result is used
    // without a null check. The value is the item's own state: SplinerOne reads enabled even while
    // its parent SplinerMenu is disabled.
    for (const auto& e : ExpectedMenu) states[e.Name] = Find(form, e.Name)->isEnabled();
    // The null check lets rows that are no actions drop out of the snapshot, as SpinEdit and
    // ComboBox1 are widgets. A button that is hidden reads as disabled here whatever its own flag
    // says.
    for (const auto& b : ExpectedButtons)
        if (auto* a = Find(form, b.Name)) states[b.Name] = a->isEnabled();
    return states;
}

// Gives the names whose state differs between two snapshots, without the direction of the change.
// The tests get the direction from the start state: if all items begin disabled, a changed one has
// been enabled.
std::set<std::string> Changed(const std::map<std::string, bool>& before, const std::map<std::string, bool>& after)
{
    std::set<std::string> names;
    // Walks the names of the first snapshot. A name missing from the second makes at() throw,
    // which fails the test; a name found only in the second is not reported. Both snapshots come
    // from the same tables, so their keys agree.
    for (const auto& [name, on] : before)
        if (after.at(name) != on) names.insert(name);
    return names;
}

using MainWindow = MainWinTest;

// Works in two passes. The first checks each row by itself and collects the names by parent; the
// second reads the real menus and compares their full lists, so an extra, missing or misplaced
// item fails even if every row passed alone.
TEST_F(MainWindow, EveryMenuItemStartsWithItsCaptionStateAndPlace)
{
    TForm1& form = StartWithClassifier();
    // The map sorts the parents by name, which does not matter, while each vector keeps the order
    // of the table. An empty key stands for the menu bar.
    std::map<std::string, std::vector<std::string>> children; // in order
    for (const auto& e : ExpectedMenu) {
        // Adds the row's name to any failure message inside the loop; without it a failed
        // comparison would not tell which of the many items is meant.
        SCOPED_TRACE(e.Name);
        QAction* a = Find(form, e.Name);
        // ASSERT and not EXPECT, because the next lines use the pointer; the test ends here if the
        // item is not found.
        ASSERT_NE(a, nullptr);
        if (e.Caption) {
            EXPECT_FALSE(a->isSeparator());
            EXPECT_EQ(a->text().toStdString(), e.Caption);
        } else {
            // N5 and the other rows with no caption must be real separators, not items with an
            // empty text.
            EXPECT_TRUE(a->isSeparator());
        }
        // a hidden action reads disabled in Qt (its own state returns with it)
        EXPECT_EQ(a->isEnabled(), e.Enabled && e.Visible);
        EXPECT_EQ(a->isVisible(), e.Visible);
        EXPECT_EQ(a->isChecked(), e.Checked);
        // A null Parent has to be turned into an empty string first, as a std::string must not be
        // built from a null pointer. OpenFile lands under FileMenu, and FileMenu itself under the
        // empty key.
        children[e.Parent ? e.Parent : ""].push_back(e.Name);
    }
    // each menu holds its items in the table's order
    for (const auto& [parent, names] : children) {
        SCOPED_TRACE(parent);
        // A name used as Parent must belong to a real menu, since menu() is null for a plain
        // action and is used at once. The empty key goes to the menu bar instead.
        const QList<QAction*> actions = parent.empty() ? form.menuBar()->actions() : Find(form, parent)->menu()->actions();
        std::vector<std::string> shown;
        for (QAction* a : actions) {
            std::string name = a->objectName().toStdString();
            // The action of a submenu may carry no name of its own, so the name is taken from the
            // menu, matching the second lookup in Find. An item with no name at all stays in the
            // list as an empty string and makes the comparison fail.
            if (name.empty() && a->menu()) name = a->menu()->objectName().toStdString();
            shown.push_back(name);
        }
        EXPECT_EQ(shown, names);
    }
    EXPECT_EQ(Find(form, "FileExitMenu")->shortcut(), QKeySequence(Qt::Key_F10));
    // the only item with a hint
    EXPECT_EQ(form.DelConteinerMenu->Hint(), "Сначала выбрать sem, потом указать площадной");
    EXPECT_EQ(form.DelGrupSemMenu->Hint(), "");
}

// Wipes the captions that should come from the string table, calls SetMenuCaptions and expects the
// whole menu to read as before. The second loop covers all rows, so a caption written to an item
// outside the string table is noticed too.
TEST_F(MainWindow, TheCaptionsOfTheStringTableAreSetAtStart)
{
    TForm1& form = StartWithClassifier();
    int fromTable = 0;
    for (const auto& e : ExpectedMenu) {
        if (!e.FromStringTable) continue;
        ++fromTable;
        // Without this the old text would still be there, and the check below would pass even if
        // SetMenuCaptions did nothing.
        Find(form, e.Name)->setText(QString());
    }
    // Ties the flags in the table to a fixed number, so a row that gains or loses its flag by
    // mistake does not silently drop out of the test. Adding a flagged row means raising the
    // number.
    EXPECT_EQ(fromTable, 155);
    form.SetMenuCaptions();
    for (const auto& e : ExpectedMenu)
        EXPECT_EQ(Find(form, e.Name)->text().toStdString(), e.Caption ? e.Caption : "") << e.Name;
}

// Checks each button in two places: the action, which holds hint, group and state, and the
// QToolButton that the bar shows for it, which holds size and style. The order is compared at the
// end through the bar's own list.
TEST_F(MainWindow, EveryToolBarButtonStartsWithItsHintGroupAndState)
{
    TForm1& form = StartWithClassifier();
    std::vector<std::string> expectedOrder, order;
    for (const auto& b : ExpectedButtons) {
        SCOPED_TRACE(b.Name);
        expectedOrder.push_back(b.Name);
        // These two are not TToolButton objects, so the lookup below would fail for them. Their
        // names are already in expectedOrder, and their own properties follow after the loop.
        if (std::string(b.Name) == "SpinEdit" || std::string(b.Name) == "ComboBox1") continue;
        auto* button = form.findChild<TToolButton*>(b.Name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->Hint(), b.Hint);
        // The text is compared just for buttons that show one, such as N42Button with 42. For the
        // others the style and icon checks below settle what the user sees.
        if (b.Caption) {
            EXPECT_EQ(button->text().toStdString(), b.Caption);
        }
        EXPECT_EQ(button->GroupIndex(), b.Group);
        // Follows from the group: belonging to one is what makes a button stay down. All buttons
        // must also start released, checkable or not.
        EXPECT_EQ(button->isCheckable(), b.Group > 0);
        EXPECT_FALSE(button->Down());
        // Qt reports a hidden action as disabled. UvelRastrButton is enabled but hidden, so true
        // && false gives an expected false.
        EXPECT_EQ(button->isEnabled(), b.Enabled && b.Visible);
        EXPECT_EQ(button->isVisible(), b.Visible);
        // The tool bar makes this widget for the action. The cast gives null if the action is not
        // in the bar or is shown by another kind of widget, and the assertion then stops before
        // the size is read.
        auto* w = qobject_cast<QToolButton*>(form.ToolBar1->widgetForAction(button));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->size(), QSize(23, 22));
        EXPECT_EQ(w->toolButtonStyle(), b.Caption ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
        // An icon is required for visible buttons without a caption. LargeButton has no caption
        // but is hidden, so its icon is left out of the check.
        if (!b.Caption && b.Visible) {
            EXPECT_FALSE(button->icon().isNull());
        }
    }
    for (QAction* a : form.ToolBar1->actions()) {
        QWidget* w = form.ToolBar1->widgetForAction(a);
        // An embedded widget is held in the bar by an action of its own, and the name is on the
        // widget and not on that action. Comparing the pointers tells the two kinds apart, so both
        // end up in the list under the name used in the table.
        const bool isWidget = w == form.SpinEdit || w == form.ComboBox1;
        order.push_back(isWidget ? w->objectName().toStdString() : a->objectName().toStdString());
    }
    EXPECT_EQ(order, expectedOrder);

    EXPECT_EQ(form.SpinEdit->toolTip().toStdString(), "Толщина линии");
    EXPECT_EQ(form.SpinEdit->value(), 1);
    EXPECT_EQ(form.SpinEdit->width(), 39);
    EXPECT_EQ(form.ComboBox1->toolTip().toStdString(), "Семантика");
    EXPECT_EQ(form.ComboBox1->placeholderText().toStdString(), "Семантика");
    EXPECT_EQ(form.ComboBox1->width(), 251);
    EXPECT_EQ(form.ToolBar1->height(), 28);
}

// Covers the parts outside the menus and tool bar: the global Form1, the named child objects,
// status bars, timer, hidden edit field and file dialogs.
TEST_F(MainWindow, TheFormItsComponentsAndDialogs)
{
    TForm1& form = StartWithClassifier();
    // The global pointer must refer to the very form under test, since code that goes through
    // Form1 would otherwise act on another window or on none.
    EXPECT_EQ(Form1, &form);
    EXPECT_EQ(form.windowTitle(), "Norix");
    EXPECT_EQ(form.font().pixelSize(), 11);
    for (const char* name : {"Image", "StatusBar1", "StatusBar2", "RichEdit1", "ComboBox1", "NazShow", "BlickButton",
                             "ToolBar1", "ScrollBox1", "Edit1", "Timer1", "SpinEdit"})
        EXPECT_NE(form.findChild<QObject*>(name), nullptr) << name;
    EXPECT_EQ(form.StatusBar1->PanelCount(), 6);
    EXPECT_EQ(form.StatusBar2->PanelCount(), 5);
    // isVisibleTo asks whether the field would show if the form were shown. The answer therefore
    // does not depend on the form being on screen during the test.
    EXPECT_FALSE(form.Edit1->isVisibleTo(&form));
    EXPECT_EQ(form.Edit1->size(), QSize(121, 21));
    EXPECT_FALSE(form.Edit1->hasFrame());
    EXPECT_EQ(form.Timer1->interval(), 500);
    EXPECT_TRUE(form.Timer1->isActive());
    // The filters are lists split by bars, a description followed by its patterns, and are
    // compared as whole strings. Moving a pair would change the order of the choices and fail
    // here.
    EXPECT_EQ(form.OpenDialog1.Filter, "MapFiles(*bim,*bis)|*bim;*bis|Alles File(*.*)|*.*|MapFiles(*bin)|*bin");
    EXPECT_FALSE(form.OpenDialog1.FileMustExist);
    EXPECT_EQ(form.SaveDialog1.Filter, "MapFiles(*bim)|*bim|Alles File(*.*)|*.*|MapFile(*.bin)|*.bin");
    EXPECT_EQ(form.OpenDialog2.Filter, "Rastr files|*.bmp;*.jpg;*.pcx|Alles files|*.*");
    EXPECT_EQ(form.OpenPictureDialog1.Filter, form.SavePictureDialog1.Filter);
    // Compares addresses: MapCanvas has to be the canvas of Image itself, so that what is drawn
    // through the pointer lands in that image and not in a copy.
    EXPECT_EQ(form.MapCanvas, &form.Image->Canvas());
}

// Compares snapshots against one starting point. The direct call and the ObjectFound event must
// differ from it by exact sets of names, so an item switched too much fails as well as one
// forgotten; the closing event must bring back the start state.
TEST_F(MainWindow, TheObjectSwitchActsOnItsThirtyThreeItemsAndTheBlinkButton)
{
    TForm1& form = StartWithClassifier();
    // The button starts hidden, and a hidden action reads disabled whatever its flag. It must be
    // shown before the first snapshot, or enabling it would not appear as a change.
    form.LargeButton->setVisible(true); // so that its state can be seen
    const auto start = EnabledStates(form);
    // Proves the direction: as each item is off at the start, its presence in the changed set
    // later means it was turned on.
    for (const std::string& name : ObjectItems) EXPECT_FALSE(start.at(name)) << name;
    EXPECT_FALSE(start.at("BlickButton"));

    form.EnableObjectMenus();
    EXPECT_EQ(Changed(start, EnabledStates(form)), ObjectItems);

    // The object items are already on from the call above, but the comparison is still with the
    // start, so the set expected is those 33 plus BlickButton. The blink button is the one thing
    // the event adds to EnableObjectMenus.
    form.MenuEvent(TMenuEvent::ObjectFound);
    std::set<std::string> withBlink = ObjectItems;
    withBlink.insert("BlickButton");
    const auto found = EnabledStates(form);
    EXPECT_EQ(Changed(start, found), withBlink);

    form.MenuEvent(TMenuEvent::ObjectEditEnded);
    EXPECT_EQ(EnabledStates(form), start);
}

// Same method as for the object switch: NodesAvailable must change exactly the five node items,
// and NodesSavedAtOpen must return every recorded state to its start value.
TEST_F(MainWindow, TheNodeSwitchActsOnItsFiveItems)
{
    TForm1& form = StartWithClassifier();
    const auto start = EnabledStates(form);
    form.MenuEvent(TMenuEvent::NodesAvailable);
    EXPECT_EQ(Changed(start, EnabledStates(form)), NodeItems);
    form.MenuEvent(TMenuEvent::NodesSavedAtOpen);
    EXPECT_EQ(EnabledStates(form), start);
}

// One call of MapOpenedMenus: the two arguments first, then the expected enabled states of
// KonvBimMenu, TeoretMenu and SaveTeorPazm in that order.
struct TOpenCase {
    const char* Extension;
    double SizeMark;
    bool KonvBim;
    bool Teoret;
    bool SaveTeor;
};

TEST_F(MainWindow, TheEndOfTheOpenCommandEnablesTheMapMenus)
{
    // Conversion is offered for .bis and .bin, not for .bim or an empty extension. The size mark
    // counts with .bim: 0 leaves both theoretical-size items on and 1000 turns them off, while
    // .bis with 1000 keeps them on.
    const TOpenCase cases[] = {
        {".bim", 0, false, true, true},
        {".bim", 1000, false, false, false},
        {".bis", 1000, true, true, true},
        {".bin", 0, true, true, true},
        {"", 0, false, true, true},
    };
    TForm1& form = StartWithClassifier();
    for (const TOpenCase& c : cases) {
        SCOPED_TRACE(c.Extension);
        // All cases share one form, so the states are set anew each time and nothing carries over
        // from the case before. The values are chosen so that the call must act: for .bis,
        // KonvBimMenu goes from off to on; for .bim with 1000, SaveTeorPazm goes from on to off.
        form.KonvBimMenu->SetEnabled(false);
        form.TeoretMenu->SetEnabled(false);
        form.SaveTeorPazm->SetEnabled(true);
        form.MetaPlusButton->SetEnabled(true);
        form.MetaMinusButton->SetEnabled(true);
        // UzelsMenu, SetkaMenu and OformMenu are enabled after start, so they must be switched off
        // first for the call's effect to show. These six have to come on for every extension.
        for (const char* name : {"UzelsMenu", "TurnListMenu", "MoveTrap", "SetkaMenu", "OformMenu", "MagkMap"})
            Find(form, name)->setEnabled(false);

        form.MapOpenedMenus(c.Extension, c.SizeMark);

        EXPECT_EQ(form.KonvBimMenu->Enabled(), c.KonvBim);
        EXPECT_EQ(form.TeoretMenu->Enabled(), c.Teoret);
        EXPECT_EQ(form.SaveTeorPazm->Enabled(), c.SaveTeor);
        EXPECT_FALSE(form.MetaPlusButton->Enabled());
        EXPECT_FALSE(form.MetaMinusButton->Enabled());
        for (const char* name : {"UzelsMenu", "TurnListMenu", "MoveTrap", "SetkaMenu", "OformMenu", "MagkMap"})
            EXPECT_TRUE(Find(form, name)->isEnabled()) << name;
    }
}

// Runs the remaining events one after another on the same form. Where an item already has the
// state the event should give, the test first sets the opposite, so that a handler that does
// nothing is caught.
TEST_F(MainWindow, TheOtherMenuEvents)
{
    TForm1& form = StartWithClassifier();
    form.MenuEvent(TMenuEvent::OrnResultsBeside);
    EXPECT_TRUE(form.OrnPresizMenu->Visible());

    form.KonvBimMenu->SetEnabled(true);
    form.MenuEvent(TMenuEvent::ConvertedToBim);
    EXPECT_FALSE(form.KonvBimMenu->Enabled());

    // No preparation is needed here, as both items are enabled after start and the event has to
    // turn them off.
    form.MenuEvent(TMenuEvent::SavedInTheoreticalSize);
    EXPECT_FALSE(form.SaveTeorPazm->Enabled());
    EXPECT_FALSE(form.TeoretMenu->Enabled());

    // The raster event reads VectorizerMode when it arrives: with 1 OrntMenu is visible, with 0 it
    // is hidden. The menu is visible from the start, so the second run is the one that shows a
    // change, and it also leaves the mode at 0.
    VectorizerMode = 1;
    form.MenuEvent(TMenuEvent::RasterImported);
    EXPECT_TRUE(form.OrntMenu->Visible());
    EXPECT_TRUE(form.ImageProp->Enabled());
    EXPECT_FALSE(form.OformMenu->Enabled());
    VectorizerMode = 0;
    form.MenuEvent(TMenuEvent::RasterImported);
    EXPECT_FALSE(form.OrntMenu->Visible());

    form.MetaPlusButton->SetEnabled(true);
    form.MetaMinusButton->SetEnabled(true);
    form.MenuEvent(TMenuEvent::RedrawEnded);
    EXPECT_FALSE(form.MetaPlusButton->Enabled());
    EXPECT_FALSE(form.MetaMinusButton->Enabled());
}

// Raises every listed flag, calls ResetModes once and looks at both lists. A mode flag added to
// the form is covered after it is entered in one of them, depending on whether a reset should end
// it.
TEST_F(MainWindow, ResetModesClearsItsModesAndLeavesTheOthers)
{
    TForm1& form = StartWithClassifier();
    // Pointers to the form's own fields, so a single loop can set and read them all; they are
    // valid as long as the form lives.
    uint8_t* cleared[] = {
        &form.NameCorrectMode, &form.NameSearchMode, &form.DeletePointMode, &form.MovePointMode,
        &form.DeleteFragmentMode, &form.InsertFragmentMode, &form.CharsCreateMode, &form.CharsDeleteMode,
        &form.CharsCorrectMode, &form.FindObjectMode, &form.MoveObjectMode, &form.RotateObjectMode,
        &form.ComposeMode, &form.ParallelMode, &form.BindToNodeMode, &form.NameFontMode, &form.SheetRotateMode,
        &form.CutRectMode, &form.LassoMode, &form.LassoTrail, &form.LassoDeletes, &form.DesignRectMode,
        &form.CharsMoveMode, &form.NameCreateMode, &form.NameDeleteMode, &form.NameMoveMode, &form.MeasureMode,
        &form.MeasureInDegrees, &form.BlinkOn, &form.OrnPointsMode, &form.CreateMode, &form.NodeCreateMode,
        &form.NodeMoveMode, &form.StartAtNode, &form.EndAtNode, &form.DivideObjectMode,
    };
    // These flags must survive a reset. Adding one of them to ResetModes would end, for instance,
    // a running text input or image drag whenever the modes are cleared.
    uint8_t* kept[] = {
        &form.FindNextMode, &form.FormSelectMode, &form.TextInputMode, &form.FigureMode,
        &form.FigureDrawing, &form.MoveImageMode, &form.ImageDragging, &form.ZoomState,
    };
    for (uint8_t* f : cleared) *f = 1;
    for (uint8_t* f : kept) *f = 1;
    // Two different non-zero values, so that clearing either field, or mixing them up, would be
    // seen afterwards.
    form.EditStage = 7;
    form.ModeStep = 3;
    // The button's pressed look is kept apart from the flag BlinkOn, so the reset must release
    // both; otherwise the button would stay down with blinking off.
    form.BlickButton->SetDown(true);

    form.ResetModes();

    for (uint8_t* f : cleared) EXPECT_EQ(*f, 0);
    for (uint8_t* f : kept) EXPECT_EQ(*f, 1);
    EXPECT_EQ(form.EditStage, 7);
    EXPECT_EQ(form.ModeStep, 3);
    EXPECT_FALSE(form.BlickButton->Down());
    EXPECT_EQ(form.BlinkFlag, 0); // the seam's blink flag is BlinkOn
}

// FindButton has group 2 and can be checked, so a second trigger must release it again rather than
// hold it down as in a strict radio group. ShowButton has group 0 and stays up.
TEST_F(MainWindow, AToggleButtonGoesDownAndUp)
{
    TForm1& form = StartWithClassifier();
    form.FindButton->trigger();
    EXPECT_TRUE(form.FindButton->Down());
    form.FindButton->trigger();
    EXPECT_FALSE(form.FindButton->Down());
    // Announced before the trigger, because the command runs inside trigger() and its message
    // comes up before that call returns. No map has been loaded in this test.
    Ui.ExpectMessage("Нет карты.");
    form.ShowButton->trigger(); // not a toggle
    EXPECT_FALSE(form.ShowButton->Down());
}

// Makes saving fail through a path whose folder does not exist, then checks that the error ends in
// a message and trigger() returns normally.
TEST_F(MainWindow, ACommandThatFailsShowsItsMessageAndTheProgramGoesOn)
{
    TForm1& form = StartWithClassifier();
    auto obj = std::make_unique<TObj>();
    obj->Kind = 2;
    obj->SetPoints({{0, 0}, {10, 10}});
    // The object is moved into the list, so obj is empty afterwards and must not be used again.
    AppendObject(std::move(obj));
    form.MapFileName = InWork("missing/map.bim"); // a folder that is not there
    form.MapExtension = ".bim";
    // Marks the map as changed before saving, so the last check can tell whether the failed
    // command cleared the flag. Clearing it would make unsaved work look saved.
    form.ModifiedFlags[0] = 1;
    Ui.ExpectMessage("map.bim");
    form.SaveFile->trigger();
    EXPECT_EQ(form.ModifiedFlags[0], 1); // not saved, still changed
}

TEST_F(MainWindow, TheAboutBox)
{
    TForm1& form = StartWithClassifier();
    // The handler has to be registered before the button is triggered: a modal box keeps trigger()
    // from returning, so the checks and the click that closes it must run from inside.
    Ui.ExpectModal(
        [](QDialog& box) {
            EXPECT_EQ(box.windowTitle().toStdString(), "О программе");
            EXPECT_EQ(box.size(), QSize(601, 226));
            auto* product = box.findChild<QLabel*>("ProductName");
            auto* version = box.findChild<QLabel*>("Version");
            auto* ok = box.findChild<QPushButton*>("OKButton");
            // The pointer is tested first in each of these conditions, so a missing label or
            // button gives a failed check and not a crash.
            EXPECT_TRUE(product && product->text() == "Геоинформационная система\nNorix" && product->font().bold());
            EXPECT_TRUE(version && version->text() == "Версия 4.3" && version->font().bold());
            EXPECT_TRUE(ok && ok->text() == "OK" && ok->isDefault());
            // The box is closed as a user would do it, through its default button. The next check
            // makes sure the click really ended it, and the handler then hands the box's own
            // result back.
            if (ok) ok->click();
            EXPECT_FALSE(box.isVisible());
            return box.result();
        },
        "AboutBox");
    form.AboutButton->trigger();
    // The checks in the handler run only if the box opens. Requiring exactly one recorded prompt
    // makes the test fail if nothing came up, or if something else appeared as well.
    ASSERT_EQ(Ui.Prompts.size(), 1u);
}

} // namespace
