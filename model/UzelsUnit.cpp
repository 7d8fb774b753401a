#include "model/UzelsUnit.h"

#include "common/DVarGlob.h"
#include "model/MapFileCodec.h"
#include "model/SaveReadBis.h"
#include "model/TObjUn.h"
#include "model/ViewRule.h"
#include "platform/BinaryIO.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>

TUzelList NodeList;
TUzel* CurrentNode = nullptr;

void DrawNode(const TUzel& Node, TCanvas& Canvas, uint8_t Radius)
{
    const TPoint s = MapToScreen(Node.X, Node.Y);
    Canvas.Ellipse(s.x - Radius, s.y - Radius, s.x + Radius, s.y + Radius);
}

TUzel* AddNode(double X, double Y)
{
    // One above every number in use, and the list's size when that is free.
    int64_t next = static_cast<int64_t>(NodeList.size());
    for (const auto& u : NodeList) next = std::max<int64_t>(next, int64_t{u->Number} + 1);
    for (const auto& o : ObjectList) {
        next = std::max<int64_t>(next, int64_t{o->StartNode} + 1);
        next = std::max<int64_t>(next, int64_t{o->EndNode} + 1);
    }
    auto node = std::make_unique<TUzel>();
    node->Number = static_cast<int32_t>(std::min<int64_t>(next, INT32_MAX));
    node->X = X;
    node->Y = Y;
    node->AttachedCount = -1;
    CurrentNode = node.get();
    NodeList.push_back(std::move(node));
    NodeCount = static_cast<int32_t>(NodeList.size());
    return CurrentNode;
}

void HitTestNode(int& SX, int& SY, int32_t& Number, double& X, double& Y)
{
    Number = -1;
    for (const auto& u : NodeList) {
        CurrentNode = u.get();
        const TPoint s = MapToScreen(u->X, u->Y);
        if (std::abs(int64_t{SX} - s.x) < 3 && std::abs(int64_t{SY} - s.y) < 3) {
            Number = u->Number;
            SX = s.x;
            SY = s.y;
            X = u->X;
            Y = u->Y;
            return;
        }
    }
}

bool WriteNodeFile(const std::string& FileName)
{
    if (FileName.empty()) {
        Ui().ShowMessage("Нет имени файла.");
        return false;
    }
    if (!MayOverwrite(FileName)) return false;
    TBinaryWriter out;
    out.Reserve(NodeList.size() * 24);
    for (const auto& u : NodeList) WriteNodeRecord(out, *u);
    out.SaveToFile(FileName);
    ForgetFileReadWithErrors(FileName);
    NodeCount = static_cast<int32_t>(NodeList.size());
    return true;
}

void ReadNodeFile(TCanvas& Canvas, const std::string& FileName)
{
    const std::string found = ExistingFile(FileName);
    const std::string actual = found.empty() ? FileName : found;
    const std::string bytes = ReadWholeFile(actual);
    TBinaryReader in(std::string_view(bytes), actual);
    CurrentNode = nullptr;
    NodeList.clear();
    try {
        while (!in.AtEnd()) {
            NodeList.push_back(ReadNodeRecord(in));
            CurrentNode = NodeList.back().get();
            DrawNode(*CurrentNode, Canvas, 3);
        }
    } catch (const EReadError& e) {
        NodeCount = static_cast<int32_t>(NodeList.size());
        MarkFileReadWithErrors(FileName, actual);
        throw EReadError(e.FileName,
                         std::string(e.what()) + ". Прочитано узлов до повреждения: " + std::to_string(NodeList.size()),
                         e.Offset);
    }
    NodeCount = static_cast<int32_t>(NodeList.size());
    ForgetFileReadWithErrors(FileName);
    ForgetFileReadWithErrors(actual);
}

void MoveNode(TCanvas& Canvas, int32_t Number)
{
    if (!CurrentNode) return;
    const TXY to{CurrentNode->X, CurrentNode->Y};
    for (const auto& obj : ObjectList) {
        TObj& o = *obj;
        CurrentObject = &o;
        if (o.IsEmptied() || o.Points.empty()) continue;
        // A closed area stays closed: its two ends move together.
        const bool closed = (o.Kind == 3 || o.Kind == 5) && o.Points.size() > 1 && o.Points.front() == o.Points.back();
        if (o.StartNode == Number) {
            o.Points.front() = to;
            if (closed) o.Points.back() = to;
            RedrawObject(o, Canvas, 0);
        }
        if (o.EndNode == Number) {
            o.Points.back() = to;
            if (closed) o.Points.front() = to;
            RedrawObject(o, Canvas, 0);
        }
    }
}

void RebuildNodes()
{
    NodeCount = 0;
    CurrentNode = nullptr;
    NodeList.clear();
    std::unordered_set<int32_t> made;
    auto add = [&made](int32_t number, const TXY& at) {
        if (number < 0 || !made.insert(number).second) return;
        auto node = std::make_unique<TUzel>();
        node->Number = number;
        node->X = at.X;
        node->Y = at.Y;
        node->AttachedCount = -1;
        CurrentNode = node.get();
        NodeList.push_back(std::move(node));
        ++NodeCount;
    };
    for (const auto& obj : ObjectList) {
        TObj& o = *obj;
        CurrentObject = &o;
        if (o.IsEmptied() || o.Points.empty()) continue; // no vertex to put a node at
        add(o.StartNode, o.Points.front());
        add(o.EndNode, o.Points.back());
    }
}

void ResetNodes()
{
    CurrentNode = nullptr;
    NodeList.clear();
}
