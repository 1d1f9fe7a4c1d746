[House Rules]
SplitBase=2
NumSplits=3
DoubleDown=1
DealerPeeks=2
Surrender=2
Sidebet=1
DoubleDownAfterSplit=1
DoubleDownSoft=1
DoubleDownAnyNumber=0
HitSoft17=1
ResplitAces=0
DrawToSplitAce=0
SixCardPlayerWin=0
PlayerLosesTie=0
PlayerBlackJackAutoWin=0
Insurance=1
