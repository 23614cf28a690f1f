// Nodes of the tree view over QTreeWidget. What Qt does not keep (keys, the
// order of adding, picture numbers, the image list) lives in a state object
// that is a child of the tree, made on first use. A node's item tells the
// state and its handles when it is deleted, also when Qt deletes it with its
// parent or the tree.
#include "platform/ui/treeview.h"

#include <QHash>
#include <QTreeWidget>

#include "platform/core/keyedcollection.h"
#include "platform/core/vberror.h"
#include "platform/ui/geometry.h"
#include "platform/ui/uierrors.h"

namespace qv::ui {

// The link between a node's item and the handles to it. They share it, and the item's destructor
// sets the pointer to null, so a handle kept past the node finds null instead of a dangling
// pointer.
struct NodeAnchor
{
    QTreeWidgetItem *item = nullptr;
};

namespace {

class TreeViewState;

const QString kStateName = QStringLiteral("qvTreeViewState");

class TreeViewItem : public QTreeWidgetItem
{
public:
    // Marks the items made here, so that nodeItem() can check an item before casting it down.
    static constexpr int kType = QTreeWidgetItem::UserType + 0x5157;

    TreeViewItem(TreeViewState *state, const QString &key)
        : QTreeWidgetItem(kType), state(state), key(key), anchor(std::make_shared<NodeAnchor>())
    {
        anchor->item = this;
    }
    // Defined after TreeViewState, because it calls a member of that class.
    ~TreeViewItem() override;

    // Guarded, since an item may still be there when the state has gone during the tree's
    // destruction.
    QPointer<TreeViewState> state;
    // As the caller spelled it. forget() folds it again to find the entry in keys, so it must not
    // change while the node is registered.
    QString key;
    int image = 0;
    std::shared_ptr<NodeAnchor> anchor;
};

class TreeViewState : public QObject
{
public:
    // The class has no Q_OBJECT of its own, so the object name is what identifies the state among
    // the tree's direct children, and the cast rests on it. A new state is owned by the tree.
    static TreeViewState &of(QTreeWidget *tree)
    {
        if (auto s = tree->findChild<QObject *>(kStateName, Qt::FindDirectChildrenOnly))
            return *static_cast<TreeViewState *>(s);
        return *new TreeViewState(tree);
    }

    // Undoes what addNode() registered. The key becomes free again and later nodes move up: with
    // three nodes, removing the second makes the third number 2.
    void forget(TreeViewItem *item)
    {
        order.removeOne(item);
        if (!item->key.isEmpty())
            keys.remove(foldKey(item->key));
    }

    // ImageList::picture() throws for a number out of range, so callers run checkImage() first.
    void showImage(TreeViewItem *item) const
    {
        item->setIcon(0, item->image > 0 && images ? images->picture(item->image) : QIcon());
    }

    void setImages(ImageList *list)
    {
        // Without this the former list would go on refreshing the tree, and setting the same list
        // twice would connect it twice.
        if (images)
            disconnect(images, nullptr, this, nullptr);
        images = list;
        if (images) {
            connect(images, &ImageList::changed, this, [this] { refresh(); });
            // Qt clears guarded pointers before it emits destroyed, so refresh() then sees no list
            // and takes the icons away.
            connect(images, &QObject::destroyed, this, [this] { refresh(); });
        }
        refresh();
    }

    QTreeWidget *tree;
    // In order of adding; a node's number is its place here plus one.
    QList<TreeViewItem *> order;
    QHash<QString, TreeViewItem *> keys; // folded key -> node
    QPointer<ImageList> images;

private:
    explicit TreeViewState(QTreeWidget *t) : QObject(t), tree(t) { setObjectName(kStateName); }

    void refresh()
    {
        if (images)
            tree->setIconSize(
                QSize(qRound(images->imageWidth() / kTwipsPerPixel), qRound(images->imageHeight() / kTwipsPerPixel)));
        // The list may have shrunk since the numbers were checked, so the range is tested here
        // rather than letting picture() throw inside a signal. The number itself stays in the
        // node: after the list is cleared and filled again up to it, the picture returns.
        for (TreeViewItem *item : std::as_const(order)) {
            // A picture number the list no longer has shows nothing.
            if (item->image > 0 && images && item->image <= images->count())
                item->setIcon(0, images->picture(item->image));
            else
                item->setIcon(0, QIcon());
        }
    }
};

TreeViewItem::~TreeViewItem()
{
    // Runs before the base destructor deletes the children, whose own destructors then do the same
    // for them.
    anchor->item = nullptr;
    if (state)
        state->forget(this);
}

TreeViewItem *nodeItem(QTreeWidgetItem *item)
{
    if (!item || item->type() != TreeViewItem::kType)
        return nullptr;
    return static_cast<TreeViewItem *>(item);
}

// Zero passes even without a list. The list is tested before the range, so -1 without a list gives
// 35613, and with a list of three pictures both -1 and 4 give 35600.
void checkImage(const TreeViewState &state, int image)
{
    if (image == 0)
        return;
    if (!state.images)
        throw errors::imageListNotInitialized();
    if (image < 0 || image > state.images->count())
        throw errors::indexOutOfBounds();
}

} // namespace

// Image list -----------------------------------------------------------------

ImageList::ImageList(QObject *parent) : QObject(parent) {}

int ImageList::add(const QIcon &picture, const QString &key)
{
    // Checked before anything is appended, so a refused key leaves the list as it was and emits no
    // signal.
    if (!key.isEmpty())
        for (const Entry &e : std::as_const(m_pictures))
            if (foldKey(e.key) == foldKey(key))
                throw errors::keyNotUnique();
    m_pictures.append({picture, key});
    emit changed();
    return count();
}

QIcon ImageList::picture(int index) const
{
    if (index < 1 || index > count())
        throw errors::indexOutOfBounds();
    return m_pictures[index - 1].picture;
}

int ImageList::indexOf(const QString &key) const
{
    // An empty key matches nothing, not even pictures that were added without one.
    for (int i = 0; i < count(); ++i)
        if (!key.isEmpty() && foldKey(m_pictures[i].key) == foldKey(key))
            return i + 1;
    throw errors::elementNotFound();
}

void ImageList::clear()
{
    m_pictures.clear();
    emit changed();
}

void ImageList::setImageWidth(double twips)
{
    // Written as a negation so that NaN is refused too.
    if (!(twips > 0))
        throw VbError::invalidPropertyValue();
    m_width = twips;
    emit changed();
}

void ImageList::setImageHeight(double twips)
{
    if (!(twips > 0))
        throw VbError::invalidPropertyValue();
    m_height = twips;
    emit changed();
}

// Nodes ----------------------------------------------------------------------

QTreeWidgetItem *TreeNode::live() const
{
    // Fails for a tree that is gone, a default-made handle and a deleted node alike. The anchor is
    // tested before it is followed.
    if (m_tree.isNull() || !m_anchor || !m_anchor->item)
        throw VbError::objectNotSet();
    return m_anchor->item;
}

bool TreeNode::isAlive() const
{
    return !m_tree.isNull() && m_anchor && m_anchor->item;
}

QString TreeNode::key() const
{
    return static_cast<TreeViewItem *>(live())->key;
}

QString TreeNode::text() const
{
    return live()->text(0);
}

void TreeNode::setText(const QString &text) const
{
    live()->setText(0, text);
}

bool TreeNode::expanded() const
{
    return live()->isExpanded();
}

void TreeNode::setExpanded(bool expanded) const
{
    live()->setExpanded(expanded);
}

int TreeNode::image() const
{
    return static_cast<TreeViewItem *>(live())->image;
}

void TreeNode::setImage(int image) const
{
    // The cast holds because anchors are made only by TreeViewItem, each pointing at its own item.
    auto item = static_cast<TreeViewItem *>(live());
    TreeViewState &state = TreeViewState::of(item->treeWidget());
    checkImage(state, image);
    item->image = image;
    state.showImage(item);
}

TreeNode TreeNode::parent() const
{
    TreeViewItem *above = nodeItem(live()->parent());
    if (!above)
        return {};
    // Shares the parent's anchor, so this handle goes dead together with any other handle to that
    // node.
    return TreeNode(static_cast<QTreeWidget *>(m_tree.data()), above->anchor);
}

int TreeNode::childCount() const
{
    return live()->childCount();
}

int TreeNode::index() const
{
    auto item = static_cast<TreeViewItem *>(live());
    // A linear search, so its cost grows with the number of nodes.
    return int(TreeViewState::of(item->treeWidget()).order.indexOf(item)) + 1;
}

int TreeNode::level() const
{
    int n = 0;
    for (QTreeWidgetItem *p = live()->parent(); p; p = p->parent())
        ++n;
    return n;
}

// Tree -----------------------------------------------------------------------

TreeView::TreeView(const Control &control) : m_control(control)
{
    // tree() casts without a check of its own and relies on this one.
    if (control.kind() != ControlKind::TreeView)
        throw VbError::typeMismatch();
}

QTreeWidget *TreeView::tree() const
{
    return static_cast<QTreeWidget *>(m_control.object());
}

void TreeView::setImageList(ImageList *images) const
{
    TreeViewState::of(tree()).setImages(images);
}

ImageList *TreeView::imageList() const
{
    return TreeViewState::of(tree()).images.data();
}

TreeNode TreeView::addNode(const QString &relative, int relationship, const QString &key, const QString &text,
                           int image) const
{
    QTreeWidget *t = tree();
    TreeViewState &state = TreeViewState::of(t);
    // This and the checks below all come before the item is made, so a failed call neither changes
    // the tree nor leaks an item.
    if (relationship < tvwFirst || relationship > tvwChild)
        throw VbError::invalidCall();
    TreeViewItem *beside = nullptr;
    if (!relative.isEmpty()) {
        beside = state.keys.value(foldKey(relative));
        if (!beside)
            throw errors::elementNotFound();
    }
    if (!key.isEmpty() && state.keys.contains(foldKey(key)))
        throw errors::keyNotUnique();
    checkImage(state, image);

    auto item = new TreeViewItem(&state, key);
    item->setText(0, text);
    item->image = image;
    if (!beside) {
        if (relationship == tvwFirst)
            t->insertTopLevelItem(0, item);
        else
            t->addTopLevelItem(item);
    } else if (relationship == tvwChild) {
        beside->addChild(item);
    } else {
        // A top-level node has no parent item, so its position and its siblings are asked of the
        // tree instead.
        QTreeWidgetItem *above = beside->parent();
        const int at = above ? above->indexOfChild(beside) : t->indexOfTopLevelItem(beside);
        const int count = above ? above->childCount() : t->topLevelItemCount();
        // The end of the siblings, which is what tvwLast keeps. Beside B among A, B, C, at is 1
        // and count is 3: first gives 0, previous 1, next 2 and last 3.
        int place = count;
        switch (relationship) {
        case tvwFirst: place = 0; break;
        case tvwNext: place = at + 1; break;
        case tvwPrevious: place = at; break;
        default: break;
        }
        if (above)
            above->insertChild(place, item);
        else
            t->insertTopLevelItem(place, item);
    }
    // From here the node is counted and found by its key, until its destructor calls forget().
    state.order.append(item);
    if (!key.isEmpty())
        state.keys.insert(foldKey(key), item);
    state.showImage(item);
    return TreeNode(t, item->anchor);
}

int TreeView::nodeCount() const
{
    return int(TreeViewState::of(tree()).order.size());
}

TreeNode TreeView::node(int index) const
{
    TreeViewState &state = TreeViewState::of(tree());
    if (index < 1 || index > state.order.size())
        throw errors::indexOutOfBounds();
    return TreeNode(tree(), state.order[index - 1]->anchor);
}

TreeNode TreeView::node(const QString &key) const
{
    TreeViewState &state = TreeViewState::of(tree());
    // An empty key is never registered, so it fails like an unknown one.
    TreeViewItem *item = key.isEmpty() ? nullptr : state.keys.value(foldKey(key));
    if (!item)
        throw errors::elementNotFound();
    return TreeNode(tree(), item->anchor);
}

void TreeView::removeNode(const QString &key) const
{
    TreeViewState &state = TreeViewState::of(tree());
    TreeViewItem *item = key.isEmpty() ? nullptr : state.keys.value(foldKey(key));
    if (!item)
        throw errors::elementNotFound();
    // Qt takes a deleted item out of its tree and deletes its children; each destructor
    // unregisters its node and ends its handles.
    delete item;
}

void TreeView::clear() const
{
    // The items unregister themselves as Qt deletes them, so order and keys empty too, while the
    // state and its image list stay.
    tree()->clear();
}

} // namespace qv::ui
