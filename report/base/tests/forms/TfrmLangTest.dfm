object frmLangTest: TfrmLangTest
  Caption = 'Language test'
  object btnOk: TXBitBtn
    Caption = 'OK'
  end
  object btnNoCaption: TXBitBtn
    Caption = ''
  end
  object btnAct: TXBitBtn
    Action = actSave
  end
  object btnHint: TXBitBtn
    Caption = 'Hinted'
    Hint = 'Press me'
  end
  object lblName: TXLabel
    Caption = 'Name'
  end
  object lblBrace: TXLabel
    Caption = 'Brace'
  end
  object lblEmpty: TXLabel
    Caption = ''
  end
  object btnPlain: TButton
    Caption = 'Plain'
  end
  object chkA: TXCheckBox
    Caption = 'Check A'
  end
  object grp: TXGroupBox
    Caption = 'Group'
  end
  object pnl: TPanel
    Caption = 'Panel'
  end
  object pages: TPageControl
    object tabMain: TXdxTabSheet
      Caption = 'Main'
    end
  end
  object rdoA: TXRadioButton
    Caption = 'Radio A'
  end
  object rgrp: TRadioGroup
    Caption = 'Choices'
    Items.Strings = (
      'one'
      'two')
  end
  object spdA: TSpeedButton
    Caption = 'X'
    Hint = 'Old hint'
    ShowHint = True
  end
  object spdNoHint: TSpeedButton
    Caption = 'Y'
    Hint = 'Kept hint'
  end
  object tbtn: TToolButton
    Caption = 'T'
    Hint = 'Tool'
    ShowHint = True
  end
  object dbc: TDBCheckBox
    Caption = 'Db'
  end
  object dlgOpen: TOpenDialog
    Title = 'Open file'
  end
  object acts: TActionList
    object actSave: TAction
      Caption = 'Save'
      Hint = 'actSave'
      ShortCut = 16467
    end
    object actOpen: TAction
      Caption = 'Open'
      Hint = 'Opens'
    end
    object actCopy: TAction
      Caption = 'Copy'
    end
    object actKeep: TAction
      Caption = 'Keep'
      ShortCut = 16459
    end
  end
  object mnu: TMainMenu
    object mnuFile: TMenuItem
      Caption = 'File'
      object mnuSave: TMenuItem
        Action = actSave
      end
      object mnuSep: TMenuItem
        Caption = '-'
      end
    end
  end
  inline fra: TfraLangPart
    object lblInFrame: TXLabel
      Caption = 'In frame'
    end
  end
end
