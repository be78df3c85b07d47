// What moc must know of Qt to check the project's classes: that QObject is
// a meta-object class. moc checks a class's other bases (an interface the
// class must list in Q_INTERFACES) only when it knows the first base as one.
// Qt's own headers would tell it the same at some fifteen times the cost.
class QObject
{
    Q_OBJECT
};
