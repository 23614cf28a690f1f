// The tree view of the window model: nodes under unique keys at the top level
// and below others, their order of adding beside the order they show in,
// expansion, pictures numbered in an image list, and what a handle sees once
// its node (or its parent) is gone; the image list as a control of the window
// with its members in the member table.
#include <QApplication>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "platform/testing/failures.h"
#include "platform/ui/treeview.h"
#include "platform/ui/window.h"

namespace {

using qv::testing::failureNumber;
using namespace qv::ui;

// Declaration order matters here: form is built first because the tree and the image list take its
// address in their initialisers. The list is not joined to the tree, so a test that wants pictures
// calls setImageList itself.
struct TreeForm
{
    QWidget form;
    QTreeWidget *tree = new QTreeWidget(&form);
    ImageList *images = new ImageList(&form);

    TreeForm()
    {
        form.setObjectName("frmArbol");
        tree->setObjectName("Arbol");
        images->setObjectName("Imagenes");
    }
    // Finds the tree by name through the window, as a program would. The cast is needed because
    // form is const inside a const method while Window is given a plain QWidget pointer.
    TreeView view() const { return TreeView(Window(const_cast<QWidget *>(&form)).control("Arbol")); }
};

// A solid 16 by 16 icon, so that one pixel read back is enough to tell which picture a node shows.
// QPixmap needs a running QGuiApplication.
QIcon colour(Qt::GlobalColor c)
{
    QPixmap p(16, 16);
    p.fill(c);
    return QIcon(p);
}

TEST(TreeViewNodes, KeepTheirKeysParentsAndTheOrderTheyWereAdded)
{
    TreeForm f;
    const TreeView tv = f.view();
    tv.addNode({}, TreeView::tvwLast, "K_1", "Uno");
    tv.addNode({}, TreeView::tvwLast, "K_2", "Dos");
    // The parent is written "k_1" although it was added as "K_1": keys match without regard to
    // case.
    tv.addNode("k_1", TreeView::tvwChild, "K_1_A", "Uno A");
    // An empty key leaves the node without one, so it is reached by number, here 4; looking up ""
    // fails below.
    tv.addNode("K_1", TreeView::tvwChild, "", "línea sin clave");
    tv.addNode({}, TreeView::tvwFirst, "K_0", "Cero");
    // Goes in just before K_2 at the same level, yet takes number 6, the next in order of adding.
    tv.addNode("K_2", TreeView::tvwPrevious, "K_15", "Uno y medio");
    ASSERT_EQ(tv.nodeCount(), 6);
    QStringList added;
    for (int i = 1; i <= tv.nodeCount(); ++i)
        added << tv.node(i).text();
    EXPECT_EQ(added, QStringList({"Uno", "Dos", "Uno A", "línea sin clave", "Cero", "Uno y medio"}));
    // Shown in the order the relationships give.
    QStringList shown;
    for (int i = 0; i < f.tree->topLevelItemCount(); ++i)
        shown << f.tree->topLevelItem(i)->text(0);
    EXPECT_EQ(shown, QStringList({"Cero", "Uno", "Uno y medio", "Dos"}));
    EXPECT_EQ(f.tree->topLevelItem(1)->child(1)->text(0), "línea sin clave");

    const TreeNode a = tv.node("K_1_a");
    EXPECT_EQ(a.key(), "K_1_A");
    EXPECT_EQ(a.parent().key(), "K_1");
    // Asking a top-level node for its parent gives a dead handle and not a failure.
    EXPECT_FALSE(a.parent().parent().isAlive());
    EXPECT_EQ(a.level(), 1);
    EXPECT_EQ(tv.node(4).level(), 1);
    EXPECT_EQ(a.index(), 3);
    EXPECT_EQ(tv.node("K_1").childCount(), 2);

    // Collides with K_2, since uniqueness ignores case as well.
    EXPECT_EQ(failureNumber([&] { tv.addNode({}, TreeView::tvwLast, "k_2", "otra"); }), 35602);
    EXPECT_EQ(failureNumber([&] { tv.addNode("K_9", TreeView::tvwChild, "K_3", "huérfano"); }), 35601);
    EXPECT_EQ(failureNumber([&] { tv.addNode({}, 7, "K_3", "?"); }), 5);
    // Numbers run from 1 to nodeCount(), so with six nodes 7 is the first one out of range.
    EXPECT_EQ(failureNumber([&] { tv.node(7); }), 35600);
    EXPECT_EQ(failureNumber([&] { tv.node(""); }), 35601);
    EXPECT_EQ(tv.nodeCount(), 6); // nothing added by a failed call
}

TEST(TreeViewNodes, ExpandAndGoWithTheirParentLeavingDeadHandles)
{
    TreeForm f;
    const TreeView tv = f.view();
    const TreeNode top = tv.addNode({}, TreeView::tvwLast, "G", "Grupo");
    const TreeNode child = tv.addNode("G", TreeView::tvwChild, "H", "Hijo");
    tv.addNode("H", TreeView::tvwChild, "N", "Nieto");
    const TreeNode other = tv.addNode({}, TreeView::tvwLast, "O", "Otro");
    top.setExpanded(true);
    EXPECT_TRUE(top.expanded());
    EXPECT_TRUE(f.tree->topLevelItem(0)->isExpanded());
    EXPECT_FALSE(child.expanded());

    // Takes the whole branch along: G, H and N go, four nodes become one, and the number of "Otro"
    // drops from 4 to 1.
    tv.removeNode("g");
    EXPECT_FALSE(top.isAlive());
    EXPECT_FALSE(child.isAlive());
    EXPECT_EQ(failureNumber([&] { (void)child.text(); }), 91);
    ASSERT_EQ(tv.nodeCount(), 1);
    EXPECT_EQ(other.index(), 1);
    // The keys of the nodes that went are free again.
    tv.addNode({}, TreeView::tvwLast, "N", "otra vez");
    tv.clear();
    EXPECT_EQ(tv.nodeCount(), 0);
    EXPECT_FALSE(other.isAlive());
}

TEST(TreeViewPictures, AreNumberedInTheImageListAndRefusedWithoutOne)
{
    TreeForm f;
    const TreeView tv = f.view();
    // The refused call must leave nothing behind: the next line adds the same key "A", which would
    // fail as a duplicate otherwise.
    EXPECT_EQ(failureNumber([&] { tv.addNode({}, TreeView::tvwLast, "A", "a", 1); }), 35613);
    const TreeNode plain = tv.addNode({}, TreeView::tvwLast, "A", "a");
    EXPECT_EQ(failureNumber([&] { plain.setImage(2); }), 35613);

    // Pictures are numbered from 1 in order of adding: red 1, blue 2, green 3. Green has no key
    // and is reached by number only.
    f.images->add(colour(Qt::red), "ERROR");
    f.images->add(colour(Qt::blue), "GRUPO");
    f.images->add(colour(Qt::green));
    EXPECT_EQ(f.images->indexOf("grupo"), 2);
    EXPECT_EQ(failureNumber([&] { f.images->add(colour(Qt::black), "Error"); }), 35602);
    tv.setImageList(f.images);
    EXPECT_EQ(tv.imageList(), f.images);
    plain.setImage(3);
    EXPECT_EQ(plain.image(), 3);
    EXPECT_FALSE(f.tree->topLevelItem(0)->icon(0).isNull());
    const TreeNode line = tv.addNode("A", TreeView::tvwChild, "", "línea", 1);
    EXPECT_EQ(line.image(), 1);
    EXPECT_EQ(f.tree->topLevelItem(0)->child(0)->icon(0).pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));
    // The refused duplicate "Error" took no number, so 4 is still past the end.
    EXPECT_EQ(failureNumber([&] { plain.setImage(4); }), 35600);
    // Zero means no picture and clears the icon.
    plain.setImage(0);
    EXPECT_TRUE(f.tree->topLevelItem(0)->icon(0).isNull());
}

TEST(ImageLists, AreControlsOfTheWindowWithTheirSizesInTheMemberTable)
{
    TreeForm f;
    const Control images = Window(&f.form).control("Imagenes");
    EXPECT_EQ(images.kind(), ControlKind::ImageList);
    EXPECT_EQ(images.typeName(), "ImageList");
    EXPECT_EQ(images.get("Name").toString(), "Imagenes");
    // Sizes are in twips, 15 to a pixel: 240 is 16 pixels.
    EXPECT_EQ(images.get("ImageWidth").asDouble(), 240.0);
    images.set("ImageHeight", 480);
    EXPECT_EQ(f.images->imageHeight(), 480.0);
    EXPECT_EQ(failureNumber([&] { images.set("ImageWidth", 0); }), 380);
    // Not a widget: no place, no state of its own.
    EXPECT_EQ(failureNumber([&] { images.get("Left"); }), 438);
    EXPECT_EQ(failureNumber([&] { images.get("Enabled"); }), 438);

    const Control tree = Window(&f.form).control("Arbol");
    EXPECT_EQ(tree.typeName(), "TreeView");
    // 300 twips at 15 to a pixel make the 20 pixels Qt reports.
    tree.set("Indentation", 300);
    EXPECT_EQ(f.tree->indentation(), 20);
    EXPECT_EQ(tree.get("Indentation").asDouble(), 300.0);
    EXPECT_EQ(failureNumber([&] { images.get("Indentation"); }), 438);
    // The braces matter: TreeView(images); would declare a new variable called images and not
    // convert the control.
    EXPECT_EQ(failureNumber([&] { TreeView{images}; }), 13);
}

} // namespace
