#pragma once
// Nodes: points where line ends meet. Objects name the node at their first and
// last vertex by number (start node, end node; -1 none). The node list lives
// beside the object list and is stored in its own file beside the map (".uzl"
// with a .bim map, ".uzs" with a .bis map).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TCanvas;

class TUzel {
public:
    int32_t Number = 0;
    double X = 0;
    double Y = 0;
    // Number of entries of Attached; -1: not collected (every node this system
    // makes). Always -1, 0 or Attached.size().
    int32_t AttachedCount = -1;
    std::vector<int32_t> Attached; // object numbers; nothing in this system fills it
    friend bool operator==(const TUzel&, const TUzel&) = default;
};

using TUzelList = std::vector<std::unique_ptr<TUzel>>;

extern TUzelList NodeList;  // the map's nodes
extern TUzel* CurrentNode;  // the node being worked on (nullptr: none)

// A circle of Radius pixels round the node's screen point, in the canvas pen
// and brush.
void DrawNode(const TUzel& Node, TCanvas& Canvas, uint8_t Radius);

// A new node at (X, Y) becomes CurrentNode and is appended to NodeList;
// NodeCount := the list's size. Its number is one above every node number in
// use (in NodeList and as start or end node of an object), so it never
// repeats an existing one; on a map numbered 0, 1, 2, ... that is the list's
// size.
TUzel* AddNode(double X, double Y);

// The first node (in list order, each made CurrentNode) whose screen point
// lies within 2 pixels of (SX, SY) in x and y: Number := its number,
// (SX, SY) := its screen point, (X, Y) := its map point. None: Number -1, the
// rest unchanged, CurrentNode at the last node.
void HitTestNode(int& SX, int& SY, int32_t& Number, double& X, double& Y);

// Writes NodeList (empty name: the message "Нет имени файла." and false) and
// sets NodeCount to the list's size. Over a file read with errors it asks
// first and writes nothing on No (false).
bool WriteNodeFile(const std::string& FileName);
// Replaces NodeList by the file's nodes, each made CurrentNode and drawn with
// radius 3; NodeCount := the list's size. A file that cannot be opened raises
// EFileError and changes nothing; a damaged one raises EReadError naming the
// file, the nodes before the damaged record staying in the list.
void ReadNodeFile(TCanvas& Canvas, const std::string& FileName);

// Moves the end vertices attached to CurrentNode (whose number is Number) to
// its position: the first vertex of every object starting at the node and the
// last vertex of every object ending there, each object redrawn after each
// move (CurrentObject at the last object). A closed area (kind 3 or 5, first
// vertex equal to the last) keeps both ends together.
void MoveNode(TCanvas& Canvas, int32_t Number);

// Rebuilds NodeList from the objects' node numbers: one node per number, at
// the first (start node) or last (end node) vertex of the first object in
// list order that names it. NodeCount := the list's size.
void RebuildNodes();

// Nodes and current node back to their state at start.
void ResetNodes();
