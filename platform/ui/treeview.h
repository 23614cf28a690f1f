// The tree view of a window as the language has it, over a QTreeWidget with
// root decoration, and the image list it takes its pictures from. Nodes have
// a unique key (compared without regard to case; none for an empty one), a
// text, a picture by its number in the image list, a parent and an expanded
// state; the tree keeps them in the order they were added (its Nodes), which
// is not the order they show in. Handles never own what they name: a node
// removed since fails with 91. A key taken fails with 35602, a missing key
// with 35601, a position or picture number out of range with 35600, and a
// picture asked for without an image list with 35613.
#pragma once

#include <QIcon>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

#include "platform/core/export.h"
#include "platform/ui/control.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace qv::ui {

struct NodeAnchor;

// The pictures a tree view shows, numbered from 1 in the order added, each
// with an optional key. Not a widget: a control of the window that is never
// shown (kind ImageList).
class QV_EXPORT ImageList : public QObject
{
    Q_OBJECT

public:
    explicit ImageList(QObject *parent = nullptr);

    int count() const { return int(m_pictures.size()); }
    // Appends a picture; 35602 for a key taken. Its number.
    int add(const QIcon &picture, const QString &key = QString());
    // 35600 out of 1..count().
    QIcon picture(int index) const;
    // The number of the picture of that key; 35601 when none has it.
    int indexOf(const QString &key) const;
    void clear();

    // The size pictures are shown at, in twips (16 pixels at first).
    double imageWidth() const { return m_width; }
    double imageHeight() const { return m_height; }
    // 380 for a size that is not positive.
    void setImageWidth(double twips);
    void setImageHeight(double twips);

signals:
    void changed();

private:
    struct Entry
    {
        QIcon picture;
        QString key;
    };
    QList<Entry> m_pictures;
    double m_width = 240;
    double m_height = 240;
};

class QV_EXPORT TreeNode
{
public:
    // Nothing: every member fails with 91.
    TreeNode() = default;

    bool isAlive() const;
    QString key() const;
    QString text() const;
    void setText(const QString &text) const;
    bool expanded() const;
    void setExpanded(bool expanded) const;
    // 0: none; otherwise a number of the tree's image list (35613 without
    // one, 35600 out of its range).
    int image() const;
    void setImage(int image) const;
    // The node above; nothing (isAlive() false) for one of the top level.
    TreeNode parent() const;
    int childCount() const;
    // The position in the tree's Nodes, from 1.
    int index() const;
    // 0 for a node of the top level, one more per node above it.
    int level() const;

private:
    friend class TreeView;
    TreeNode(QObject *tree, std::shared_ptr<NodeAnchor> anchor) : m_tree(tree), m_anchor(std::move(anchor)) {}
    QTreeWidgetItem *live() const;

    QPointer<QObject> m_tree;
    std::shared_ptr<NodeAnchor> m_anchor;
};

class QV_EXPORT TreeView
{
public:
    // Where a node goes beside the one it is added relative to: the language's
    // tvwFirst, tvwLast, tvwNext, tvwPrevious and tvwChild.
    enum Relationship { tvwFirst = 0, tvwLast = 1, tvwNext = 2, tvwPrevious = 3, tvwChild = 4 };

    // A control of kind TreeView; any other fails with 13.
    explicit TreeView(const Control &control);

    const Control &control() const { return m_control; }

    // The image list the pictures are numbered in (none at first).
    void setImageList(ImageList *images) const;
    ImageList *imageList() const;

    // Adds a node: without a relative at the top level (first or last, or
    // last for any other relationship), else beside the relative or as its
    // last child. An empty key leaves it without one; 35602 for a key taken,
    // 35601 for a relative that is not there, 5 for another relationship.
    TreeNode addNode(const QString &relative = QString(), int relationship = tvwLast, const QString &key = QString(),
                     const QString &text = QString(), int image = 0) const;
    int nodeCount() const;
    // By position in the order the nodes were added, from 1.
    TreeNode node(int index) const;
    TreeNode node(const QString &key) const;
    // Removes the node and every node below it.
    void removeNode(const QString &key) const;
    void clear() const;

private:
    QTreeWidget *tree() const;

    Control m_control;
};

} // namespace qv::ui
